// Faults on demand, for the end-to-end tests: built only into the game's test build, never into the game itself.
#include "platform/allegro/test_triggers.h"

#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/allegro/library_internals.h"

namespace {

void say(const char* text) {
    ssize_t written = write(2, text, std::strlen(text));
    (void)written;
}

// The main thread stops here for good, as it would in a call that never returns; other signals still come.
void hang(int) {
    say("test trigger: the main thread is stuck\n");
    for (;;) pause();
}

sem_t fault_asked;

// A thread of the game's, idle until asked, then writes through a null pointer: the kernel's own segmentation
// fault, raised outside any signal handler.
void* faulting_thread(void*) {
    while (sem_wait(&fault_asked) != 0) {
    }
    say("test trigger: segmentation fault\n");
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return nullptr;
}

void segfault(int) { sem_post(&fault_asked); }

}  // namespace

void test_triggers_install() {
    // ZELMORA_TEST_INTERNALS=version or =window: the checks of the library's internals see that mismatch.
    if (const char* mismatch = std::getenv("ZELMORA_TEST_INTERNALS")) {
        if (!std::strcmp(mismatch, "version")) internals_pretend_mismatch(INTERNALS_OTHER_VERSION);
        if (!std::strcmp(mismatch, "window")) internals_pretend_mismatch(INTERNALS_OTHER_WINDOW);
    }
    sem_init(&fault_asked, 0, 0);
    pthread_t thread;
    if (pthread_create(&thread, nullptr, faulting_thread, nullptr) == 0) pthread_detach(thread);
    struct sigaction action = {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = hang;
    sigaction(SIGRTMAX, &action, nullptr);
    action.sa_handler = segfault;
    sigaction(SIGRTMAX - 1, &action, nullptr);
}
