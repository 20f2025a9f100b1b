// Putting the program back into its state of program start, so that tests
// and fuzzers can run it, or parts of it, more than once in one process.
#ifndef CULTURE_TESTS_SUPPORT_PROGRAM_STATE_H_
#define CULTURE_TESTS_SUPPORT_PROGRAM_STATE_H_

namespace test_support {

// The entries and the loaded image, the Run settings (closing any report
// file), the world profile and the dice seed as at program start.
void reset_program_state();

}  // namespace test_support

#endif  // CULTURE_TESTS_SUPPORT_PROGRAM_STATE_H_
