// Every text file that a run of an example writes (the listing, the plot
// files, the status and result-interface files, the fatigue listings and
// damage files, the key files) is plain ASCII: a byte above 127 makes a
// listing invalid UTF-8, which grep then takes for a binary file.  The
// fatigue example also runs with each mean stress correction, whose method
// the fatigue input print-out names.  Input texts that hold bytes above
// 127 or control bytes are echoed into the listing and the console with
// each such byte shown as <XX> where a line quotes the text, and as one
// "?" in the columns of a table and in the manager files, so that every
// column keeps its place; a file whose name holds such bytes opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/scratch_folder.h"
#include "frame/tavrin_process.h"

namespace fs = std::filesystem;

namespace {

const std::string kExamples = std::string(TAVRIN_SOURCE_DIR) + "/examples/";

// The direct-access files of a run, which hold binary words.
const std::set<std::string> kBinary = {".ts", ".dis", ".db"};

// The position (1-based) of the first byte of TEXT above 127; 0 when there
// is none.
std::size_t first_non_ascii(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (static_cast<unsigned char>(text[i]) > 127) return i + 1;
  return 0;
}

// Runs INPUT in a folder holding the examples' files, with the files of
// CHANGED (name, text) in place of theirs, and checks every text file the
// run wrote.  The message log is left out: its header page holds the user
// and computer names of the running system.  Returns the listing.
std::string run_and_check(const std::string& input, const std::vector<std::pair<std::string, std::string>>& changed) {
  ScratchFolder f;
  std::set<std::string> inputs;
  for (const fs::directory_entry& e : fs::directory_iterator(kExamples)) {
    fs::copy_file(e.path(), f.file(e.path().filename().string()));
    inputs.insert(e.path().filename().string());
  }
  for (const auto& [name, text] : changed) write_file(f.file(name), text);
  const TavrinRun r = run_tavrin_within(f, "-b " + input, 120);
  EXPECT_EQ(r.exit_status, 0);
  const std::string status = read_file(f.file("Tavrin_Manager_status.txt"));
  EXPECT_EQ(status.find("ERROR"), std::string::npos) << status;
  int checked = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(f.path())) {
    const std::string name = e.path().filename().string();
    if (name[0] == '.' || inputs.count(name) > 0 || name == "TAVRIN.MLG" || name == "TAVRIN.MLG.bak") continue;
    if (!e.is_regular_file() || kBinary.count(e.path().extension().string()) > 0) continue;
    EXPECT_EQ(first_non_ascii(read_file(e.path().string())), 0u) << name << " of " << input;
    ++checked;
  }
  EXPECT_GE(checked, 3) << "the listing, the status and result-interface files at least, of " << input;
  return read_file(f.file("tavrin.log"));
}

TEST(AsciiOutputs, EveryExampleWritesPlainAsciiText) {
  int examples = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kExamples)) {
    if (e.path().extension() != ".inp") continue;
    SCOPED_TRACE(e.path().filename().string());
    run_and_check(e.path().filename().string(), {});
    ++examples;
  }
  EXPECT_GE(examples, 20);
}

TEST(AsciiOutputs, MeanStressCorrectionsAreNamedInAscii) {
  const std::string input = read_file(kExamples + "tendon_pipe_fatigue.dat");
  const std::string cases = "FATIGUE LOAD CASES\n";
  ASSERT_NE(input.find("\n" + cases), std::string::npos);
  struct Case {
    const char* method;
    const char* printed;
  };
  for (const Case& c : {Case{"1", "Goodman method"}, Case{"2", "Gerber method"}, Case{"3", "Soderberg method"}}) {
    SCOPED_TRACE(c.printed);
    std::string changed = input;
    changed.insert(changed.find("\n" + cases) + 1, "MEAN STRESS CORRECTION\n" + std::string(c.method) + "  500.0\n");
    const std::string listing = run_and_check("tendon_pipe_fatigue.inp", {{"tendon_pipe_fatigue.dat", changed}});
    EXPECT_NE(listing.find("     Mean stress correction method...........: " + std::string(c.printed) + "\n"),
              std::string::npos);
  }
}

// A main input, its cross-section data and their names with bytes above
// 127 (a stray Latin-1 byte, UTF-8 letters), in batch and interactive
// runs: the listing and the console show each such byte as <XX>, the
// result-interface file as one "?", and all of them are plain ASCII; the
// files are opened under their real names.
TEST(AsciiOutputs, InputBytesAbove127AreEchoedInAVisibleForm) {
  const std::string csd = read_file(kExamples + "tendon_pipe.csd");
  ASSERT_NE(csd.find("\nOuter sheath PE\n"), std::string::npos);
  const std::string kSection = "NORMAL  :   Read cross-section data from file\nNORMAL  :   Axis-symmetrical analysis\n";
  std::string sheath = csd;
  sheath.replace(sheath.find("\nOuter sheath PE\n") + 1, 15, "Gaine ext\xc3\xa9rieure");
  struct Case {
    const char* what;
    std::string input;                 // the main input run.inp
    const char* section;               // the name of the cross-section data file
    std::string section_text;
    bool interactive;                  // the main input's name given at the prompt
    std::string status;                // the status file
    std::vector<std::string> listing;  // lines of the listing
    std::string result;                // a line of the result-interface file ("": none)
  };
  const Case cases[] = {
      {"a number with a Latin-1 byte", "CROSS SECTION DATA\ntendon_pipe.csd\nAXI-SYMMETRICAL LOADS\n1.0E6\xe9  0.0\nEND\n",
       "tendon_pipe.csd", csd, false, "ERROR       Read main input file\n",
       {"     Value not accepted: 1.0E6<E9> (value 1 of the line) is not a number"}, ""},
      {"an unknown identifier with a Latin-1 byte, at the prompt", "PR\xc9" "CISION\nCROSS SECTION DATA\ntendon_pipe.csd\nEND\n",
       "tendon_pipe.csd", csd, true, "WARNING :   Read main input file\n" + kSection,
       {"     Specified identifier: PR<C9>CISION"}, ""},
      {"a layer identifier in UTF-8", "CROSS SECTION DATA\ntendon_pipe.csd\nEND\n", "tendon_pipe.csd", sheath, false,
       "NORMAL  :   Read main input file\n" + kSection, {"     Layer identifier.....: Gaine ext<C3><A9>rieure"},
       "     Layer identifier.....: Gaine ext??rieure"},
      {"a cross-section file named in UTF-8", "CROSS SECTION DATA\npip\xc3\xa9.csd\nEND\n", "pip\xc3\xa9.csd", csd, false,
       "NORMAL  :   Read main input file\n" + kSection, {}, ""},
      {"a missing cross-section file named in UTF-8", "CROSS SECTION DATA\ntub\xc3\xa9.csd\nEND\n", "tendon_pipe.csd", csd,
       false,
       "NORMAL  :   Read main input file\nERROR       Read cross-section data from file\nERROR       Tavrin program "
       "execution\n",
       {"     File name.....: tub<C3><A9>.csd"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder f;
    write_file(f.file("run.inp"), c.input);
    write_file(f.file(c.section), c.section_text);
    const TavrinRun run = run_tavrin_within(f, c.interactive ? "" : "-b run.inp", 60, c.interactive ? "run.inp\n" : "");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    const std::string status = read_file(f.file("Tavrin_Manager_status.txt"));
    EXPECT_EQ(status, c.status);
    const std::string listing = read_file(f.file("tavrin.log"));
    // (An identifier line is shown in its whole field of 200 columns.)
    for (const std::string& line : c.listing) EXPECT_NE(listing.find("\n" + line), std::string::npos) << line;
    if (c.interactive) {
      for (const std::string& line : c.listing) EXPECT_NE(run.out.find("\n" + line), std::string::npos) << line;
    }
    const std::string result = read_file(f.file("Tavrin_Manager_result_interface.txt"));
    if (!c.result.empty()) {
      EXPECT_NE(result.find("\n" + c.result + "\n"), std::string::npos) << result;
    }
    for (const std::string& text : {listing, status, result, run.out, run.err})
      EXPECT_EQ(first_non_ascii(text), 0u) << text;
  }
}

// Identifiers of components and layers that hold bytes which are no
// printable ASCII (the two bytes C3 98 of a UTF-8 letter, a control byte,
// DEL) keep the columns of every table: the result-interface and status
// files are those of a run whose identifiers hold one "?" in place of each
// such byte, and so is the listing, except the lines that quote an
// identifier at their end ("Component identifier....: ", "Layer
// identifier.....: "), which show each byte as <XX>.  With the helix
// element response tables of the extended solver and the bending tables
// of the standard solver.
TEST(AsciiOutputs, IdentifiersKeepTheColumnsOfTheirTables) {
  const std::string csd = read_file(kExamples + "tendon_pipe.csd");
  struct Identifier {
    std::string ascii;    // as the example gives it
    std::string bytes;    // what the changed cross-section data give
    std::string quoted;   // how the listing quotes it
    std::string columns;  // how a table and the manager files show it
  };
  const Identifier ids[] = {
      {"Tendon wire 5 mm", "Tendon wire 5 mm \xc3\x98", "Tendon wire 5 mm <C3><98>", "Tendon wire 5 mm ??"},
      {"Steel pipe", "Steel\x01pipe", "Steel<01>pipe", "Steel?pipe"},
      {"Outer sheath PE", "Outer sheath P\x7f", "Outer sheath P<7F>", "Outer sheath P?"},
  };
  // CSD with each identifier's lines given as FORM gives it.
  const auto section = [&](std::string Identifier::*form) {
    std::string text = csd;
    for (const Identifier& id : ids) {
      const std::string from = id.ascii + "\n";
      std::size_t at = 0;
      int changed = 0;
      while ((at = text.find(from, at)) != std::string::npos) {
        if (at > 0 && text[at - 1] != '\n' && text[at - 1] != ' ') {
          at += from.size();
          continue;
        }
        text.replace(at, id.ascii.size(), id.*form);
        at += (id.*form).size() + 1;
        ++changed;
      }
      EXPECT_GE(changed, 1) << id.ascii;
    }
    return text;
  };
  const std::string with_bytes = section(&Identifier::bytes), with_columns = section(&Identifier::columns);
  const auto lines = [](const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(mask_run_date(text));
    for (std::string line; std::getline(in, line);) v.push_back(line);
    return v;
  };
  for (const char* input : {"tendon_pipe_solver3.inp", "tendon_pipe_bending_solver2.inp"}) {
    SCOPED_TRACE(input);
    std::map<std::string, std::string> outputs[2];
    for (int k = 0; k < 2; ++k) {
      ScratchFolder f;
      write_file(f.file(input), read_file(kExamples + input));
      write_file(f.file("tendon_pipe.csd"), k == 0 ? with_bytes : with_columns);
      const TavrinRun r = run_tavrin_within(f, std::string("-b ") + input, 60);
      EXPECT_EQ(r.exit_status, 0) << r.err;
      for (const char* name : {"tavrin.log", "Tavrin_Manager_status.txt", "Tavrin_Manager_result_interface.txt"})
        outputs[k][name] = read_file(f.file(name));
    }
    const std::string status = outputs[0]["Tavrin_Manager_status.txt"];
    EXPECT_EQ(status.find("ERROR"), std::string::npos) << status;
    EXPECT_EQ(status, outputs[1]["Tavrin_Manager_status.txt"]);
    const std::string result = outputs[0]["Tavrin_Manager_result_interface.txt"];
    EXPECT_NE(result.find(" Tendon wire 5 mm ??    "), std::string::npos) << "a table of helix components";
    EXPECT_EQ(mask_run_date(result), mask_run_date(outputs[1]["Tavrin_Manager_result_interface.txt"]));
    const std::vector<std::string> listing = lines(outputs[0]["tavrin.log"]);
    const std::vector<std::string> expected = lines(outputs[1]["tavrin.log"]);
    ASSERT_EQ(listing.size(), expected.size());
    int quoted = 0, tables = 0;
    for (std::size_t i = 0; i < listing.size(); ++i) {
      std::string line = expected[i];
      for (const Identifier& id : ids) {
        const std::string end = ": " + id.columns;
        if (line.size() > end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0) {
          line.replace(line.size() - id.columns.size(), id.columns.size(), id.quoted);
          ++quoted;
        } else if (line.find(id.columns + "   ") != std::string::npos) {
          ++tables;
        }
      }
      EXPECT_EQ(listing[i], line) << "line " << i + 1;
    }
    // Four components and two cylinder layers quoted; the two helix layers
    // in two tables at least.
    EXPECT_GE(quoted, 6);
    EXPECT_GE(tables, 4);
  }
}

}  // namespace
