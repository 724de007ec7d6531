// The distribution functions as command lines: argument forms and defaults,
// the argument errors (with no work block left behind), the cursor after a
// failing discrete bound, the trial pass of the discrete CD commands, and
// the statistics result record written only from a command line.
#include "firmware/kernel/setup_record.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/statresult/statresult.h"
#include "tests/expr/line_fixture.h"

namespace {

int used_slots() {
  int n = 0;
  for (uint32_t a : g_work_block_addr) n += a != 0;
  return n;
}

struct Case {
  const char* line;
  const char* value;
};

class DistCommands : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    g_setup_record[SETUP_COMPLEX] = 2;  // a+bi: complex arguments reach the commands
  }
  void TearDown() override {
    g_setup_record[SETUP_EVAL_CONTEXT] = 0;
    g_setup_record[SETUP_COMPLEX] = 0;
    LineTest::TearDown();
  }
  void expect_lines(const Case* cases, size_t n) {
    const int before = used_slots();
    for (size_t i = 0; i < n; ++i) {
      LineRun r = run(cases[i].line);
      EXPECT_EQ(r.value, cases[i].value) << cases[i].line;
      val_release(&r.raw);
      EXPECT_EQ(used_slots(), before) << cases[i].line;
    }
  }
  static int record_command() {
    int command = kStatNoResult;
    var_stat_result_ref(&command, nullptr, nullptr);
    return command;
  }
};
}  // namespace

TEST_F(DistCommands, FormsAndDefaults) {
  const Case cases[] = {
      {"NormPD(0)", "R 3.98942280401433E-1"},
      {"NormPD(0,1,0)", "R 3.98942280401433E-1"},
      {"NormPD(0", "R 3.98942280401433E-1"},  // the closing bracket is optional
      {"NormPD(1,2,1)", "R 1.99471140200716E-1"},
      {"NormCD({0,1},{1,2})", "L 2 3.41344746068543E-1 1.35905121983278E-1"},
      // Normal probabilities and bounds to the last digit (the correctly
      // rounded values).
      {"NormCD((-)1,1)", "R 6.82689492137086E-1"},
      {"NormCD(1,20)", "R 1.58655253931457E-1"},
      {"NormCD((-)0.3,0.4)", "R 2.73333163799277E-1"},
      {"NormCD(0.7,3.9)", "R 2.41915555879055E-1"},
      {"InvNormCD(0.8413)", "R 9.99815093614744E-1"},
      {"InvNormCD(0.5)", "R 0"},
      {"InvNormCD(\"C\",0.95,1,0)", "R -1.95996398454005E0"},  // the Central tail answers x2InvN
      {"InvNormCD(\"L\",0.5,2,3)", "R 3E0"},
      {"InvNormCD(1,0.5)", "R 9.99E99"},      // 1 is the Area, not a tail
      {"InvNormCD(\"R\",0.3)", "R 9.99E99"},  // a short quoted tail: its number is the Area
      {"InvNormCD(1,{0.5,0.975},1,0)", "L 2 0 -1.95996398454005E0"},
      {"tCD(0,1,5)", "R 3.18391266175438E-1"},
      {"InvTCD(0.025,10)", "R 2.22813885198626E0"},
      {"FCD(0,1,2,3)", "R 5.3524199845511E-1"},
      {"BinomialPD(3,0.5)", "L 4 1.25E-1 3.75E-1 3.75E-1 1.25E-1"},
      {"BinomialCD(3,10,0.5)", "R 1.71875E-1"},
      {"BinomialCD(0,3,10,0.5)", "R 1.71875E-1"},
      {"BinomialCD(2,0.5)", "L 3 2.5E-1 7.5E-1 1E0"},
      {"PoissonCD({1,2},3)", "L 2 1.99148273471456E-1 4.23190081126844E-1"},
      {"GeoCD(1,3,0.5)", "R 8.75E-1"},
      {"HypergeoPD(1,5,10,20)", "R 1.35448916408669E-1"},  // n 5, M 10, N 20
      {"HypergeoCD({1,2},5,10,20)", "L 2 1.51702786377709E-1 5E-1"},
  };
  expect_lines(cases, std::size(cases));
}

TEST_F(DistCommands, ArgumentErrors) {
  const Case cases[] = {
      {"NormCD({0,1},2)", "E 62"},
      {"NormCD({0,1},{1,2,3})", "E 9"},
      {"InvNormCD(0.1,0.2,0.3,0.4)", "E 2"},  // four arguments need a tail form
      {"InvNormCD({0.1},{1})", "E 62"},
      {"tPD(1)", "E 2"},
      {"tPD(1,{2})", "E 62"},
      {"tPD([[1]],2)", "E 62"},
      {"NormPD(1+2Imaginary)", "E 67"},
      {"NormPD({1,1+Imaginary})", "E 25"},
      {"NormPD(1/0)", "E 3"},
      {"BinomialPD(999,0.5)", "E 16"},
      {"BinomialPD(2.5,0.5)", "E 64"},
      {"BinomialPD(0,0.5)", "E 16"},
      {"BinomialPD({3},0.5)", "E 62"},
      {"BinomialCD(5,3,10,0.5)", "E 76"},
      {"BinomialCD({5},3,10,0.5)", "E 62"},
      {"PoissonCD(1,2,3,4)", "E 2"},
      {"PoissonCD(1,1/0,3)", "E 3"},
      {"d/dx(NormPD(X),1)", "E 2"},
  };
  expect_lines(cases, std::size(cases));
}

TEST_F(DistCommands, CursorStandsOnTheCommaBeforeAFailingBound) {
  // Token 2 bytes, "5" and "," : the comma ends at offset 4.
  EXPECT_EQ(run("BinomialCD(5,3,10,0.5)").at, 4);
  EXPECT_EQ(run("PoissonCD({1,2},{3},1)").at, 8);
  EXPECT_EQ(run("BinomialPD(999,0.5)").at, 2);  // the first argument: on the function itself
}

TEST_F(DistCommands, CountedArgumentsAreEvaluatedTwice) {
  run("Ran#0");
  const std::string seeded[] = {run("Ran#3").value, run("Ran#3").value, run("Ran#3").value, run("Ran#3").value};
  run("Ran#0");
  run("Ran#3");
  EXPECT_EQ(run("BinomialCD(1,3,Ran#3)").ret, 1);  // the trial pass and the reading pass draw one each
  EXPECT_EQ(run("Ran#3").value, seeded[3]);
}

TEST_F(DistCommands, RecordOnlyFromACommandLine) {
  run("NormCD(-1,1)");
  EXPECT_EQ(record_command(), 68);
  EXPECT_EQ(var_list_dim(kStatvCode, 0), 3u);
  EXPECT_EQ(show("p-Value"), "R 6.82689492137086E-1");
  g_setup_record[SETUP_EVAL_CONTEXT] = 1;  // as graphing evaluates
  run("NormPD(0)");
  EXPECT_EQ(record_command(), 68);  // neither deleted nor replaced
  g_setup_record[SETUP_EVAL_CONTEXT] = 0;
  run("InvNormCD(\"C\",0.95,1,0)");
  EXPECT_EQ(record_command(), 69);
  EXPECT_EQ(var_list_dim(kStatvCode, 0), 2u);
  EXPECT_EQ(run("NormCD(2,1)").value, "E 76");
  EXPECT_EQ(var_list_dim(kStatvCode, 0), 0u);  // deleted before the computation failed
}
