// What must always hold between logic steps and in every drawn frame, checked by the soak tool and the tests.
#pragma once

constexpr int INVARIANT_TEXT_SIZE = 256;  // bytes of the description of the first broken rule

// The outcome of one check: how many rules were broken, and what the first of them was.
struct InvariantReport {
    int faults;
    char first[INVARIANT_TEXT_SIZE];
};

// Population watch of one game: the value seen last, to tell that it never rises.
struct PopulationWatch {
    int in_game;          // 1 once a game has been seen to start
    int last_population;  // population after the last checked step
};

// Clears a report.
void invariant_report_clear(InvariantReport* report);
// Checks the world after a logic step: tables, places of the ground objects, finite numbers, the ring, ranges.
// Adds every broken rule to the report and returns the number added.
int check_world(InvariantReport* report);
// Starts watching the population of a game that has just begun.
void population_watch_start(PopulationWatch* watch);
// Checks that the population has not risen since the last step of the same game; adds to the report.
int check_population(PopulationWatch* watch, InvariantReport* report);
// Checks the primitives recorded for the last drawn frame: finite coordinates, colours 0..255, nothing dropped.
int check_frame(InvariantReport* report);
