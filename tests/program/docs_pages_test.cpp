// The runs that docs/input.md and docs/output.md quote, run again: every
// line of a quoted block must be a line of the output of its run, in the
// block's order (program/quoted_runs.h says how a page marks its runs).
// A page quotes refusals too: it quotes their listing and status lines,
// so a run need not end normally.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frame/scratch_folder.h"
#include "program/quoted_runs.h"

namespace {

struct Page {
  const char* name;
  std::size_t runs;  // quoted runs at least: a page without them has lost its block marks
};

void PrintTo(const Page& p, std::ostream* os) { *os << p.name; }

class DocsPages : public ::testing::TestWithParam<Page> {};

TEST_P(DocsPages, QuotedLinesComeFromTheirRuns) {
  const Page& p = GetParam();
  const std::string text = read_file(page_runs::kSource + "/docs/" + p.name);
  ASSERT_FALSE(text.empty()) << p.name;
  const std::vector<page_runs::QuotedRun> runs = page_runs::quoted_runs(text);
  EXPECT_GE(runs.size(), p.runs);
  for (const page_runs::QuotedRun& run : runs) {
    SCOPED_TRACE(std::string(p.name) + ": block at line " + std::to_string(run.page_line) + " (tavrin " + run.args +
                 ", " + run.output + ")");
    // A command line of its own (tavrin -d) may read no main input.
    ASSERT_TRUE(run.shell || !run.main_input.empty()) << "no main input above the block";
    ASSERT_FALSE(run.lines.empty());
    page_runs::expect_quoted_lines_in(run, page_runs::output_of(run, false));
  }
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsPages, ::testing::Values(Page{"input.md", 9}, Page{"output.md", 2}),
                         [](const ::testing::TestParamInfo<Page>& info) {
                           return std::string(info.param.name).substr(0, std::string(info.param.name).find('.'));
                         });

}  // namespace
