#pragma once

namespace test_support {

// Runs the tests of this executable with the program's own application object, set up as at
// start-up (version data and menu bar), in place of the plain QApplication. A test file whose
// code reads the application object defines its own main:
//   int main(int argc, char** argv) { return test_support::RunTestsWithApp(argc, argv); }
int RunTestsWithApp(int argc, char** argv);

}  // namespace test_support
