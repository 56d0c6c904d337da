// Every text file that a run of an example writes (the listing, the plot
// files, the status and result-interface files, the fatigue listings and
// damage files, the key files) is plain ASCII: a byte above 127 makes a
// listing invalid UTF-8, which grep then takes for a binary file.  The
// fatigue example also runs with each mean stress correction, whose method
// the fatigue input print-out names.  Input texts that hold bytes above
// 127 or control bytes are echoed into the listing and the console with
// each such byte shown as <XX> where a line quotes the text, and as one
// "?" in the columns of a table and in the manager files, so that every
// column keeps its place; a file whose name holds such bytes opens.  The
// data files that other programs read line by line and that echo
// identifiers (the result database key, the capacity curve plot) keep
// UTF-8 characters and their lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// The lines of TEXT as a reader that splits lines at a line feed, a
// carriage return or both together takes them (Python's text files, as
// the readers of output.md open them).
std::vector<std::string> universal_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Whether TEXT decodes as UTF-8 (RFC 3629): the code point of each
// sequence, in the shortest form, no surrogate, at most U+10FFFF.
bool decodes_as_utf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int more = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (more < 0 || i + static_cast<std::size_t>(more) >= text.size()) return false;
    unsigned long cp = more == 0 ? b : more == 1 ? (b & 0x1Fu) : more == 2 ? (b & 0x0Fu) : (b & 0x07u);
    for (int k = 1; k <= more; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return false;
      cp = cp << 6 | (c & 0x3Fu);
    }
    const unsigned long least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// The blocks of a plot file read as output.md's reader reads them (a
// name line, "k k m", per curve the count, the x and the y line, then m
// text lines; the values of this example fit one line each): their names,
// or an empty list when the lines do not make whole blocks.
std::vector<std::string> plot_block_names(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  std::size_t i = 0;
  const auto numbers = [&](std::vector<double>& v) {
    v.clear();
    if (i >= lines.size()) return false;
    std::istringstream in(lines[i++]);
    for (double x; in >> x;) v.push_back(x);
    return in.eof();
  };
  std::vector<double> v;
  while (i < lines.size()) {
    names.push_back(lines[i++]);
    if (!numbers(v) || v.size() != 3 || v[0] != v[1]) return {};
    const int k = static_cast<int>(v[0]), m = static_cast<int>(v[2]);
    for (int c = 0; c < k; ++c) {
      if (!numbers(v) || v.size() != 1) return {};
      const std::size_t n = static_cast<std::size_t>(v[0]);
      if (!numbers(v) || v.size() != n || !numbers(v) || v.size() != n) return {};
    }
    if (i + static_cast<std::size_t>(m) > lines.size()) return {};
    i += static_cast<std::size_t>(m);
  }
  return names;
}

// The result database key and the capacity curve plot are read line by
// line by other programs.  A component identifier of 79 letters and an "é"
// (81 bytes, of which the key's legend has room for 80), and one that holds
// a carriage return (which such a reader takes for a line end): both files
// decode as UTF-8 and hold the lines that their forms count, the key one
// comment line per layer and slot, the legend and one name line per
// record after the first, the plot the blocks of 3 usage factors, 3
// components and the cross section.  The key's legend leaves out the
// character that does not fit; a control byte is one "?"; the rest of
// both files is that of the example.
TEST(AsciiOutputs, LineReadDataFilesStayUtf8WithTheirLines) {
  const std::string csd = read_file(kExamples + "tendon_pipe_capacity.csd");
  const std::string input = read_file(kExamples + "tendon_pipe_stress_tabulation.inp");
  const std::string kId = "Tendon wire 5 mm";
  // The component and the slots of the two tendon layers that name it.
  int uses = 0;
  for (std::size_t at = 0; (at = csd.find(kId, at)) != std::string::npos; at += kId.size()) ++uses;
  ASSERT_EQ(uses, 3);
  const std::string letters(79, 'w');
  struct Case {
    const char* what;
    std::string id;   // the component identifier of the cross-section data
    std::string key;  // as the key's legend shows it
    std::string plot;  // as the plot's titles show it
  };
  const Case cases[] = {
      {"79 letters and e acute", letters + "\xc3\xa9", letters, letters + "\xc3\xa9"},
      {"a carriage return", "Tendon\rwire 5 mm", "Tendon?wire 5 mm", "Tendon?wire 5 mm"},
  };
  // The example as it is, for the lines that the identifier leaves alone.
  std::map<std::string, std::string> plain;
  {
    ScratchFolder f;
    write_file(f.file("run.inp"), input);
    write_file(f.file("tendon_pipe_capacity.csd"), csd);
    const TavrinRun r = run_tavrin_within(f, "-b run.inp", 120);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    for (const char* name : {"result_database.key", "capacity_curve.plo"}) plain[name] = read_file(f.file(name));
  }
  const auto replaced = [&](std::string text, const std::string& by) {
    for (std::size_t at = 0; (at = text.find(kId, at)) != std::string::npos; at += by.size()) text.replace(at, kId.size(), by);
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder f;
    std::string changed = csd;
    for (std::size_t at = 0; (at = changed.find(kId, at)) != std::string::npos; at += c.id.size())
      changed.replace(at, kId.size(), c.id);
    write_file(f.file("run.inp"), input);
    write_file(f.file("tendon_pipe_capacity.csd"), changed);
    const TavrinRun r = run_tavrin_within(f, "-b run.inp", 120);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(read_file(f.file("Tavrin_Manager_status.txt")).find("ERROR"), std::string::npos);

    const std::string key = read_file(f.file("result_database.key"));
    EXPECT_TRUE(decodes_as_utf8(key));
    const std::string db = read_file(f.file("result_database.db"));
    ASSERT_GE(db.size(), 8u);
    std::int32_t records = 0;
    std::memcpy(&records, db.data() + 4, 4);
    int comments = 0, names = 0;
    for (const std::string& line : universal_lines(key)) ++(line.rfind('\'', 0) == 0 ? comments : names);
    // Layers 1 and 4 one line each, the two tendon layers two each; the
    // legend 20 lines.
    EXPECT_EQ(comments, 6 + 20);
    EXPECT_EQ(names, records - 1);
    EXPECT_EQ(key, replaced(plain["result_database.key"], c.key));

    const std::string plot = read_file(f.file("capacity_curve.plo"));
    EXPECT_TRUE(decodes_as_utf8(plot));
    const std::vector<std::string> blocks = plot_block_names(universal_lines(plot));
    ASSERT_EQ(blocks.size(), 3u + 3u + 1u);
    EXPECT_EQ(blocks[4], "Layer number.:  2 Identifier.: " + c.plot);
    EXPECT_EQ(plot, replaced(plain["capacity_curve.plo"], c.plot));
  }
}

}  // namespace
