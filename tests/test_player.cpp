// The craft's flight rules: thrust, top speeds, ground and pad contact, the shield, bombs, waking, ramming, the wreck.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "audio/sound_effects.h"
#include "core/game.h"
#include "core/main_loop.h"
#include "data/craft_models.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "world/bomb.h"
#include "world/collision.h"
#include "world/mother_ship.h"
#include "world/player.h"
#include "world/spatial_grid.h"

namespace {

// The sample calls recorded since the last clear.
std::vector<SoundEvent> samples_played() {
    // Sound events of other kinds are filtered out, so song calls never count as samples.
    std::vector<SoundEvent> out;
    for (int i = 0; i < headless_sound_event_count(); i++) {
        const SoundEvent* e = headless_sound_event(i);
        if (e->type == SOUND_SAMPLE) out.push_back(*e);
    }
    return out;
}

// A world of its own: the craft high up and far from the pad, empty grid, sound on with real sample handles.
struct CraftFixture : ::testing::Test {
    int saved_sound_on = 0;
    int saved_sfx[4] = {0, 0, 0, 0};
    // Saved per test so TearDown can put the shared kind_update table back.
    KindUpdate saved_kind_update[KIND_COUNT] = {};

    void SetUp() override {
        headless_reset();
        saved_sound_on = sound_on;
        sound_on = 1;
        // The four sample handles that the craft and ground tests compare against.
        int* handles[4] = {&sfx_drop, &sfx_strike, &sfx_crash, &sfx_recharge};
        build_sound_effects();
        for (int k = 0; k < 4; k++) saved_sfx[k] = *handles[k];
        // Until the effects are synthesised, stand-in samples give each effect a playable handle of its own.
        static int stand_in[4] = {-1, -1, -1, -1};
        for (int k = 0; k < 4; k++) {
            if (*handles[k] >= 0) continue;
            if (stand_in[k] < 0) stand_in[k] = platform_create_sample(16, 44100);
            *handles[k] = stand_in[k];
        }
        // Every kind's entry is saved and then set to null.
        for (int k = 0; k < KIND_COUNT; k++) {
            saved_kind_update[k] = kind_update[k];
            kind_update[k] = nullptr;
        }
        grid_clear();
        ground_pool_count = 0;
        active_count = 0;
        bomb_count = 0;
        // A population of 10000 lets the ramming tests read losses of 1 or 100. Energy of 1000 is
        // full, so the pad gives none.
        population = 10000;
        energy = 1000;
        mother_ship_spawn();
        // The mother ship and the pad sit at x 1000, far from the craft at x 30000, so only the
        // pad test reaches them.
        mother_ship.x = 1000.0f;
        mother_ship.y = 10000.0f;
        recharge_pad_spawn();
        recharge_pad.x = 1000.0f;
        recharge_pad.y = 9000.0f;
        player_spawn();
        player.x = 30000.0f;
        player.y = 5000.0f;
    }
    void TearDown() override {
        int* handles[4] = {&sfx_drop, &sfx_strike, &sfx_crash, &sfx_recharge};
        for (int k = 0; k < 4; k++) *handles[k] = saved_sfx[k];
        for (int k = 0; k < KIND_COUNT; k++) kind_update[k] = saved_kind_update[k];
        sound_on = saved_sound_on;
        active_count = 0;
        bomb_count = 0;
        headless_reset();
    }
    // Holds exactly the keys given.
    static void hold(const std::vector<int>& keys) {
        // Each of the five flight keys is released first, so one case's keys never leak into the
        // next.
        for (int k : {SCANCODE_RIGHT, SCANCODE_LEFT, SCANCODE_UP, SCANCODE_DOWN, SCANCODE_RCONTROL})
            headless_hold_key(k, 0);
        for (int k : keys) headless_hold_key(k, 1);
    }
    // An awake ground object of a kind with a box set by hand.
    static Entity* awake(int kind, float x, float y, float left, float right, float top, float bottom) {
        // The record goes straight onto the active list without passing through the grid. The test
        // chooses the box, so overlap follows from the given numbers alone.
        Entity* e = ground_pool_take();
        ground_pool_count += 1;
        e->kind = kind;
        e->x = x;
        e->y = y;
        e->box_left = left;
        e->box_right = right;
        e->box_top = top;
        e->box_bottom = bottom;
        active_list[active_count++] = e;
        return e;
    }
};

// One tick from rest is the key's push plus gravity 0.1, damped by 0.98. Right gives 0.98 * 0.5 =
// 0.49. Up gives 0.98 * (0.5 - 0.1) = 0.392. Down gives 0.98 * (-0.5 - 0.1) = -0.588. When both
// keys of a pair are held, left and down win.
TEST_F(CraftFixture, LeftAndDownWinWhenBothKeysOfAPairAreHeld) {
    struct Case {
        std::vector<int> keys;
        float vx, vy;
    } cases[] = {
        {{}, 0.0f, -0.098f},
        {{SCANCODE_RIGHT}, 0.49f, -0.098f},
        {{SCANCODE_LEFT}, -0.49f, -0.098f},
        {{SCANCODE_RIGHT, SCANCODE_LEFT}, -0.49f, -0.098f},
        {{SCANCODE_UP}, 0.0f, 0.392f},
        {{SCANCODE_DOWN}, 0.0f, -0.588f},
        {{SCANCODE_UP, SCANCODE_DOWN}, 0.0f, -0.588f},
    };
    int n = 0;
    for (const Case& c : cases) {
        player.vx = player.vy = 0.0f;
        hold(c.keys);
        player_update();
        EXPECT_NEAR(player.vx, c.vx, 1e-5) << "case " << n;
        EXPECT_NEAR(player.vy, c.vy, 1e-5) << "case " << n;
        n++;
    }
}

// A top speed solves v = 0.98 * (v + a), so v = 49a. Thrust 0.5 gives 24.5, gravity alone gives
// -4.9, up gives 49 * 0.4 = 19.6 and down gives 49 * -0.6 = -29.4. The craft starts at height
// 40000, so 800 ticks never reach the ground.
TEST_F(CraftFixture, DampingAndGravitySetTheTopSpeeds) {
    struct Case {
        std::vector<int> keys;
        float vx, vy;
    } cases[] = {
        {{SCANCODE_RIGHT}, 24.5f, -4.9f},
        {{SCANCODE_LEFT}, -24.5f, -4.9f},
        {{SCANCODE_UP}, 0.0f, 19.6f},
        {{SCANCODE_DOWN}, 0.0f, -29.4f},
        {{}, 0.0f, -4.9f},
    };
    for (const Case& c : cases) {
        player.x = 30000.0f;
        player.y = 40000.0f;
        player.vx = player.vy = 0.0f;
        hold(c.keys);
        for (int tick = 0; tick < 800; tick++) player_update();
        EXPECT_NEAR(player.vx, c.vx, 0.01) << c.vx << " " << c.vy;
        EXPECT_NEAR(player.vy, c.vy, 0.01) << c.vx << " " << c.vy;
    }
}

TEST_F(CraftFixture, GroundContactBouncesAndCostsTheImpactAbove20) {
    // vy before the tick, then: vy on contact is 0.98 * (vy - 0.1), impact 10 * vy² truncated.
    struct Case {
        float vy;
        int impact;
        int volume;  // of the crash, 0 for none
    } cases[] = {
        {-1.36f, 20, 0},    // 2.047 after damping: lands for free
        {-1.40f, 21, 200},  // 2.161: the first landing that costs
        {-5.0f, 249, 255},  // the volume 349 is limited to the player's range
    };
    for (const Case& c : cases) {
        headless_clear_sound_events();
        // Seeding twice lets the test take the same first rand() the crash pitch will use, 900
        // plus its low seven bits.
        std::srand(99);
        const int frequency = 900 + (std::rand() & 127);
        std::srand(99);
        player.strength = 1000;
        player.y = 14.0f;
        player.vx = 0.0f;
        player.vy = c.vy;
        player_update();
        const float landed = 0.98f * (c.vy - 0.1f);
        EXPECT_EQ(player.strength, 1000 - (c.impact > 20 ? c.impact : 0)) << c.vy;
        EXPECT_FLOAT_EQ(player.y, 13.0f) << "the box rests on the ground line";
        // The new vy is the damped landing speed, reversed in sign.
        EXPECT_FLOAT_EQ(player.vy, -landed) << "bounces without loss";
        std::vector<SoundEvent> s = samples_played();
        if (c.volume == 0) {
            EXPECT_TRUE(s.empty()) << c.vy;
        } else {
            ASSERT_EQ(s.size(), 1u) << c.vy;
            EXPECT_EQ(s[0].handle, sfx_crash);
            EXPECT_EQ(s[0].volume, c.volume);
            EXPECT_EQ(s[0].pan, 128);
            EXPECT_EQ(s[0].frequency, frequency);
            EXPECT_EQ(s[0].loop, 0);
        }
    }
}

TEST_F(CraftFixture, PadRechargesOnGentleContactAndCostsATenthOfAHardOne) {
    // The craft falls onto the pad's top (9038) from 9052; its box bottom is 13 below its origin.
    struct Case {
        float vy;  // before the tick; 0.98 * (vy - 0.1) squared is the impact
        int strength, energy;
        int strength_after, energy_after;
        int recharge_sound;
    } cases[] = {
        {-4.5f, 500, 900, 501, 901, 1},    // impact 20: both rise by one
        {-4.5f, 500, 1000, 501, 1000, 0},  // full energy: the shield still rises, silently
        {-4.5f, 1000, 1000, 1000, 1000, 0},
        {-4.6f, 1000, 900, 997, 900, 0},   // impact 21: 1000 - 2.1, truncated
    };
    for (const Case& c : cases) {
        headless_clear_sound_events();
        player.x = 1000.0f;
        // The box bottom starts at 9039, one above the pad top, so this tick's fall crosses it.
        player.y = 9052.0f;
        player.vx = 0.0f;
        player.vy = c.vy;
        player.strength = c.strength;
        energy = c.energy;
        player_update();
        EXPECT_EQ(player.strength, c.strength_after) << c.vy << " " << c.strength;
        EXPECT_EQ(energy, c.energy_after) << c.vy << " " << c.strength;
        EXPECT_NEAR(player.y, 9052.0f, 2e-3) << "the vertical move is taken back";
        EXPECT_FLOAT_EQ(player.vy, -0.98f * (c.vy - 0.1f));
        std::vector<SoundEvent> s = samples_played();
        ASSERT_EQ(static_cast<int>(s.size()), c.recharge_sound);
        if (c.recharge_sound) {
            EXPECT_EQ(s[0].handle, sfx_recharge);
            EXPECT_EQ(s[0].volume, 50);
            EXPECT_EQ(s[0].pan, 128);
            // The recharge pitch is 900 plus at most 127.
            EXPECT_GE(s[0].frequency, 900);
            EXPECT_LE(s[0].frequency, 1027);
        }
    }

    // Sideways into the pad: the move is taken back and the craft bounces off.
    player.x = 856.0f;  // its right edge 940, the pad's left edge 941
    player.y = 9000.0f;
    player.vx = 5.0f;
    player.vy = 0.0f;
    hold({});
    player_update();
    EXPECT_FLOAT_EQ(player.x, 856.0f);
    // The sideways bounce is damped and reversed, like the vertical ones.
    EXPECT_FLOAT_EQ(player.vx, -0.98f * 5.0f);
}

TEST_F(CraftFixture, ShieldAtZeroFliesAndBelowZeroWrecksOnTheNextTick) {
    // A landing of impact 21 with 21 shield left: 0, still flying.
    player.y = 14.0f;
    player.vy = -1.40f;
    player.strength = 21;
    player_update();
    EXPECT_EQ(player.strength, 0);
    // At 0 the craft keeps flying, and the bounce carries it upward.
    player_update();
    EXPECT_NE(player.state, 2);
    EXPECT_GT(player.vy, 0.0f);

    // One more unit of damage: -1 after this tick, the craft still moves on it, and wrecks on the next.
    player.y = 14.0f;
    player.vy = -1.40f;
    player.strength = 20;
    player_update();
    // The damage is taken after this tick's move, so the wreck begins only on the following tick.
    EXPECT_EQ(player.strength, -1);
    EXPECT_NE(player.state, 2);
    const float y = player.y;
    player_update();
    EXPECT_EQ(player.state, 2);
    // On wrecking, the frame starts at 1, both speeds are cleared and the craft drops 1.
    EXPECT_EQ(player.frame, 1);
    EXPECT_FLOAT_EQ(player.vx, 0.0f);
    EXPECT_FLOAT_EQ(player.vy, 0.0f);
    EXPECT_FLOAT_EQ(player.y, y - 1.0f);
}

TEST_F(CraftFixture, WreckSinksToTheGroundAndItsBlendStopsAt64) {
    player.strength = -5;
    player.state = 1;
    player.frame = 5;
    player.x = 30000.0f;
    // The wreck sinks one unit a tick, 3.5, 2.5, 1.5, 0.5, and stops at -0.5 once it is below the
    // ground line.
    player.y = 3.5f;
    player.vx = 7.0f;
    player.vy = -3.0f;
    Entity* human = awake(KIND_HUMAN, 30000.0f, 0.0f, -20.0f, 20.0f, 50.0f, 0.0f);
    // Thrust and fire are held and a human stands under the wreck, to show a wreck ignores keys
    // and collisions.
    hold({SCANCODE_RIGHT, SCANCODE_UP, SCANCODE_RCONTROL});
    const float heights[] = {2.5f, 1.5f, 0.5f, -0.5f, -0.5f};
    for (int tick = 0; tick < 5; tick++) {
        player_update();
        EXPECT_FLOAT_EQ(player.y, heights[tick]) << tick;
        EXPECT_EQ(player.frame, tick + 1);
    }
    // The frame counts up from 1 until it stops at 64.
    for (int tick = 5; tick < 100; tick++) player_update();
    EXPECT_EQ(player.state, 2);
    EXPECT_EQ(player.frame, 64);
    EXPECT_FLOAT_EQ(player.x, 30000.0f);
    EXPECT_FLOAT_EQ(player.vx, 0.0f);
    EXPECT_EQ(bomb_count, 0) << "a wreck drops no bombs";
    EXPECT_EQ(energy, 1000);
    EXPECT_EQ(human->hit, 0) << "a wreck rams nothing";
    EXPECT_EQ(player.strength, -5);
    EXPECT_TRUE(samples_played().empty());

    // At the end of the blend the wreck is drawn exactly in its wreck pose.
    headless_clear_records();
    player_draw(&player, 320, 240);
    ASSERT_EQ(headless_record_count(), CRAFT_EDGES);
    for (int i = 0; i < CRAFT_EDGES; i++) {
        const float* l = headless_coords() + headless_record(i)->first;
        // Each line's start must equal the CRAFT_K3 vertex exactly, meaning the blend has reached
        // its end pose.
        EXPECT_FLOAT_EQ(l[0], 320.0f + CRAFT_K3[CRAFT_E2[i].from].x) << i;
        EXPECT_FLOAT_EQ(l[1], 240.0f - CRAFT_K3[CRAFT_E2[i].from].y) << i;
    }
}

TEST_F(CraftFixture, EachBombCostsTwoAndTheLastUnitStillBuysOne) {
    struct Case {
        int energy, energy_after, dropped;
    } cases[] = {{1000, 998, 1}, {3, 1, 1}, {2, 0, 1}, {1, 0, 1}, {0, 0, 0}};
    hold({SCANCODE_RCONTROL});
    for (const Case& c : cases) {
        headless_clear_sound_events();
        bomb_count = 0;
        player.timer = 0;
        energy = c.energy;
        player_update();
        EXPECT_EQ(energy, c.energy_after) << c.energy;
        EXPECT_EQ(bomb_count, c.dropped) << c.energy;
        // A drop sets a cooldown of 9 ticks.
        EXPECT_EQ(player.timer, c.dropped ? 9 : 0) << c.energy;
        EXPECT_EQ(static_cast<int>(samples_played().size()), c.dropped) << c.energy;
    }
}

TEST_F(CraftFixture, AFullBombTableMakesTheFireKeyDoNothing) {
    bomb_count = BOMB_MAX;
    hold({SCANCODE_RCONTROL});
    std::srand(7);
    const int first = std::rand();
    std::srand(7);
    player_update();
    EXPECT_EQ(bomb_count, BOMB_MAX);
    EXPECT_EQ(energy, 1000);
    // No bomb means no cooldown, so the freed slot is used on the very next tick.
    EXPECT_EQ(player.timer, 0) << "no cooldown";
    EXPECT_TRUE(samples_played().empty());
    EXPECT_EQ(std::rand(), first) << "no random number drawn";

    bomb_count = BOMB_MAX - 1;  // one vanished: the next tick drops at once
    player_update();
    EXPECT_EQ(bomb_count, BOMB_MAX);
    EXPECT_EQ(energy, 998);
}

TEST_F(CraftFixture, HoldingFireDropsABombEveryNinthTick) {
    hold({SCANCODE_RCONTROL});
    std::vector<int> drops;
    for (int tick = 1; tick <= 28; tick++) {
        int before = bomb_count;
        player_update();
        if (bomb_count > before) drops.push_back(tick);
    }
    // A cooldown of 9 puts the drops 9 ticks apart, at ticks 1, 10, 19 and 28. Four bombs cost 8,
    // leaving 992.
    EXPECT_EQ(drops, (std::vector<int>{1, 10, 19, 28}));
    EXPECT_EQ(energy, 992);
}

TEST_F(CraftFixture, ABombTakesItsSideThenItsPitchFromRandAndTheCraftsMomentum) {
    hold({SCANCODE_RCONTROL});
    int sides_seen[2] = {0, 0};
    for (int sound = 1; sound >= 0; sound--) {
        sound_on = sound;
        for (unsigned seed = 1; seed <= 12; seed++) {
            std::srand(seed);
            const int side_value = std::rand();
            const int pitch_value = std::rand();
            const int after = std::rand();
            // Bit 10 of the first rand() picks the side: 26 to the right when it is set, 25 to the
            // left when it is clear.
            const float offset = ((side_value >> 10) & 1) ? 26.0f : -25.0f;
            sides_seen[(side_value >> 10) & 1] += 1;

            headless_clear_sound_events();
            bomb_count = 0;
            player.timer = 0;
            player.x = 30000.0f;
            player.y = 5000.0f;
            player.vx = 5.0f;
            player.vy = 2.0f;
            std::srand(seed);
            player_update();
            ASSERT_EQ(bomb_count, 1);
            const Entity& b = bomb_table[0];
            EXPECT_FLOAT_EQ(b.x, 30000.0f + offset) << seed;
            // The bomb starts 10 below the craft's origin.
            EXPECT_FLOAT_EQ(b.y, 4990.0f);
            EXPECT_FLOAT_EQ(b.vx, 4.0f) << "0.8 of the craft's speed before this tick's thrust";
            EXPECT_FLOAT_EQ(b.vy, 0.8f * 2.0f - 10.0f);
            // The pitch number is drawn even when sound is off, so the rand() sequence does not
            // depend on the sound setting.
            EXPECT_EQ(std::rand(), after) << "two random numbers per bomb, sound or not";
            std::vector<SoundEvent> s = samples_played();
            if (sound) {
                ASSERT_EQ(s.size(), 1u);
                EXPECT_EQ(s[0].handle, sfx_drop);
                EXPECT_EQ(s[0].volume, 100);
                EXPECT_EQ(s[0].pan, 128);
                EXPECT_EQ(s[0].frequency, 900 + (pitch_value & 127)) << seed;
                EXPECT_EQ(s[0].loop, 0);
            } else {
                EXPECT_TRUE(s.empty());
            }
        }
    }
    // Twelve seeds must produce both sides, or the offset check above would test only one branch.
    EXPECT_GT(sides_seen[0], 0);
    EXPECT_GT(sides_seen[1], 0);
}

TEST_F(CraftFixture, NewColumnOrDescentWakesTheColumnAndItsNeighbours) {
    struct Case {
        const char* name;
        float x, y, vx, vy;  // before the tick; vx 10.204 moves by 10 after damping, vy 0.1 holds the height
        std::vector<int> woken;
    } cases[] = {
        {"across the seam", 65530.0f, 2000.0f, 10.204082f, 0.0f, {0, 63, 1}},
        {"into the next column", 5119.0f, 2000.0f, 10.204082f, 0.0f, {5, 4, 6}},
        {"within a column", 5000.0f, 2000.0f, 10.204082f, 0.0f, {}},
        {"down to 3000", 5000.0f, 3000.05f, 0.0f, 0.0f, {4, 3, 5}},
        {"across columns above 3000", 5119.0f, 3100.0f, 10.204082f, 0.0f, {}},
        {"across columns at exactly 3000", 5119.0f, 3000.0f, 10.204082f, 0.1f, {5, 4, 6}},
    };
    for (const Case& c : cases) {
        // One sleeping record per column, its column kept in its timer.
        grid_clear();
        ground_pool_count = 0;
        active_count = 0;
        for (int k = 0; k < GRID_COLUMNS; k++) {
            Entity* e = ground_pool_take();
            ground_pool_count += 1;
            e->x = static_cast<float>(k * 1024 + 512);
            e->kind = KIND_TREE;
            // The timer holds the column index, so the woken list reads back as columns in wake
            // order.
            e->timer = k;
            e->box_left = e->box_right = e->box_top = e->box_bottom = 0.0f;
            grid_insert(e);
        }
        player.x = c.x;
        player.y = c.y;
        player.vx = c.vx;
        player.vy = c.vy;
        player_update();
        std::vector<int> woken;
        for (int i = 0; i < active_count; i++) woken.push_back(active_list[i]->timer);
        EXPECT_EQ(woken, c.woken) << c.name;
    }
    // The seam case ends wrapped.
    player.x = 65530.0f;
    player.y = 2000.0f;
    player.vx = 10.204082f;
    player_update();
    // After the wrap, 65530 + 10 - 65536 = 4.
    EXPECT_NEAR(player.x, 4.0f, 0.01);
}

TEST_F(CraftFixture, RammingStrikesOnlyWhatHoldsTheCraftsOrigin) {
    // The craft moves from 30000 to 30009.8 at speed 9.8: damage 9.
    struct Case {
        int kind;
        int population_loss;
    } cases[] = {{KIND_HUMAN, 1}, {KIND_GLIDER, 1}, {KIND_BUILDING, 100}, {KIND_TREE, 0}, {KIND_FIR_TREE, 0}};
    for (const Case& c : cases) {
        headless_clear_sound_events();
        ground_pool_count = 0;
        active_count = 0;
        population = 10000;
        player.strength = 1000;
        player.x = 30000.0f;
        player.y = 500.0f;
        player.vx = 10.0f;
        player.vy = 0.1f;  // gravity takes it to 0
        // Its box spans 29990 to 30030 and holds the craft's new origin, 30009.8.
        Entity* holding = awake(c.kind, 30010.0f, 0.0f, -20.0f, 20.0f, 600.0f, 0.0f);
        // Overlaps the craft's box (which reaches 84 to the right), but not its origin.
        Entity* beside = awake(c.kind, 30070.0f, 0.0f, -20.0f, 20.0f, 600.0f, 0.0f);
        // Already struck, so it gives neither a second bounce nor a second sound.
        Entity* struck = awake(c.kind, 30010.0f, 0.0f, -20.0f, 20.0f, 600.0f, 0.0f);
        struck->hit = 1;
        player_update();
        // The overlap is checked so that the craft's origin is the only reason this object is not
        // hit.
        ASSERT_EQ(box_overlap(&player, beside), 1);
        EXPECT_EQ(holding->hit, 1) << c.kind;
        EXPECT_EQ(beside->hit, 0) << c.kind;
        // Humans and gliders each cost 1 of population, a building costs 100, and trees cost
        // nothing.
        EXPECT_EQ(population, 10000 - c.population_loss) << c.kind;
        // 1000 - 9 = 991, where 9 is the truncated ram speed.
        EXPECT_EQ(player.strength, 991) << c.kind;
        EXPECT_FLOAT_EQ(player.vx, -9.8f) << "bounced once";
        std::vector<SoundEvent> s = samples_played();
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].handle, sfx_crash);
        EXPECT_EQ(s[0].volume, 200);
        EXPECT_EQ(s[0].pan, 128);
    }
}

TEST_F(CraftFixture, RammingTwoObjectsReversesTwiceAndCostsTwiceAndASlowRamCostsNothing) {
    struct Case {
        float vx;  // before the tick
        int objects;
        int strength_after;
        float vx_after;
    } cases[] = {
        {10.0f, 2, 982, 9.8f},   // damage 9 twice, reversed back to where it was
        {0.5f, 1, 1000, -0.49f}, // speed 0.49: struck and bounced for nothing
    };
    for (const Case& c : cases) {
        headless_clear_sound_events();
        ground_pool_count = 0;
        active_count = 0;
        population = 10000;
        player.strength = 1000;
        player.x = 30000.0f;
        player.y = 500.0f;
        player.vx = c.vx;
        player.vy = 0.1f;
        Entity* e[2];
        for (int k = 0; k < c.objects; k++) e[k] = awake(KIND_HUMAN, 30005.0f, 0.0f, -20.0f, 20.0f, 600.0f, 0.0f);
        player_update();
        EXPECT_EQ(player.strength, c.strength_after) << c.vx;
        EXPECT_FLOAT_EQ(player.vx, c.vx_after) << c.vx;
        EXPECT_EQ(population, 10000 - c.objects);
        for (int k = 0; k < c.objects; k++) EXPECT_EQ(e[k]->hit, 1);
        std::vector<SoundEvent> s = samples_played();
        // Each hit plays one crash sample at volume 200.
        ASSERT_EQ(static_cast<int>(s.size()), c.objects);
        for (const SoundEvent& ev : s) EXPECT_EQ(ev.volume, 200);
    }
}

TEST_F(CraftFixture, SpawnAndDrawFollowTheStateTable) {
    player.state = 1;
    player.strength = 3;
    player.timer = 4;
    player_spawn();
    // Spawning resets the box, shield, state, timer and draw function, whatever values they held
    // before.
    EXPECT_FLOAT_EQ(player.box_left, -84.0f);
    EXPECT_FLOAT_EQ(player.box_right, 84.0f);
    EXPECT_FLOAT_EQ(player.box_top, 98.0f);
    EXPECT_FLOAT_EQ(player.box_bottom, -13.0f);
    EXPECT_EQ(player.strength, 1000);
    EXPECT_EQ(player.state, 0);
    EXPECT_EQ(player.timer, 0);
    EXPECT_EQ(player.draw, &player_draw);

    struct Case {
        int state, frame;
        const ModelVertex* from;
        const ModelVertex* to;
        const ModelEdge* edges;
        float t;
    } cases[] = {
        {0, 4, CRAFT_K1, CRAFT_K2, CRAFT_E1, 0.5f},
        {1, 2, CRAFT_K2, CRAFT_K1, CRAFT_E2, 0.25f},
        {2, 16, CRAFT_K2, CRAFT_K3, CRAFT_E2, 0.25f},
    };
    for (const Case& c : cases) {
        player.state = c.state;
        player.frame = c.frame;
        headless_clear_records();
        player.draw(&player, 100, 200);
        ASSERT_EQ(headless_record_count(), CRAFT_EDGES);
        for (int i = 0; i < CRAFT_EDGES; i++) {
            const DrawRecord* r = headless_record(i);
            const float* l = headless_coords() + r->first;
            const ModelEdge& e = c.edges[i];
            // Edge colours reach the record as their low eight bits.
            EXPECT_EQ(r->red, e.red & 255) << c.state << " edge " << i;
            EXPECT_EQ(r->green, e.green & 255) << c.state << " edge " << i;
            EXPECT_EQ(r->blue, e.blue & 255) << c.state << " edge " << i;
            // Only each line's end point is checked, blended from the edge's to vertex with y
            // pointing down.
            EXPECT_NEAR(l[2], 100.0f + (1 - c.t) * c.from[e.to].x + c.t * c.to[e.to].x, 1e-3) << c.state;
            EXPECT_NEAR(l[3], 200.0f - ((1 - c.t) * c.from[e.to].y + c.t * c.to[e.to].y), 1e-3) << c.state;
        }
    }
}

}  // namespace
