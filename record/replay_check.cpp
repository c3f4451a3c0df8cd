// A replay checked against the run's record.
#include "record/replay_check.h"

#include <algorithm>

#include "record/digest_chain.h"
#include "record/shown_keys.h"

namespace tx::record {

// Checks a replayed run against its record in two passes that fill one ReplayCheck. checkDigests
// needs no replay: it looks for a break in the key log, a break in the chain of the run's record
// entries, and a last entry other than the one the log ends with. compareWithRecord then pairs
// recorded entries with replayed ones by id and compares their shown strings first, then the JSON
// that comparable leaves of them. Both passes stop at the first mismatch, put its text into
// difference, and tell in notes what could not be checked.
const char* const kNotCompared =
    "machine time, build stamps, digests, entries not written and spooled file names";

namespace {

// An entry without what must differ between a run and its replay.
Json comparable(Json entry) {
  // The entry was passed by value, so this strips a copy and the caller's entry keeps its digest.
  // Erasing a name the entry lacks does nothing.
  for (const char* name :
       {"machine_time_utc", "version", "commit", "original_build", "digest", "missed_before"}) {
    entry.erase(name);
  }
  // Only the file name goes from a form. The forms keep their places in the array, so a form that
  // is missing or out of order still comes out as a difference.
  if (auto forms = entry.find("forms"); forms != entry.end() && forms->is_array()) {
    for (Json& form : *forms) {
      if (form.is_object()) {
        form.erase("file");
      }
    }
  }
  return entry;
}

std::string shortText(const Json& j) {
  std::string text = j.dump();
  // A text of 60 bytes passes whole; one of 61 is cut to 57 and three dots, 60 again. The quotes
  // that dump puts around a string count too.
  return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

// The entries of the run in the record, in the order of the file.
std::vector<const RecordEntry*> entriesOfRun(const RecordContents& record,
                                             const std::string& run_id) {
  std::vector<const RecordEntry*> found;
  for (const RecordEntry& e : record.entries) {
    // The dash closes the run id: run "A1" takes "A1-2" but not "A12-1". The pointers kept here
    // lead into record.entries, so the record must outlive the list and stay unchanged.
    if (e.entry["id"].get<std::string>().rfind(run_id + "-", 0) == 0) {
      found.push_back(&e);
    }
  }
  return found;
}

// The first entry of the run whose digest does not follow from the run's entry before it.
// The entry's text is written again from what was read, as the recorder wrote it.
std::string brokenChain(const std::vector<const RecordEntry*>& run,
                        const std::string& record_name) {
  // The list holds this run's entries alone, so entries of other runs lying between them in the
  // file do not break the chain.
  DigestCheck chain;
  for (const RecordEntry* e : run) {
    const std::string id = e->entry["id"].get<std::string>();
    // The entry's number is what follows the last dash. With the ids R-1, R-2, R-1, R-2 the check
    // starts afresh at the third entry, which could not follow from the second.
    if (id.substr(id.rfind('-') + 1) == "1") {
      chain = DigestCheck();  // the run again from its first entry: a replay appended
    }
    if (!chain.follows(e->entry.dump())) {
      return record_name + " line " + std::to_string(e->line) +
             ": the digest does not follow from the run's entry before it (this entry was "
             "edited, or one before it removed or added)";
    }
  }
  return "";
}

}  // namespace

std::string firstDifference(const Json& replayed, const Json& recorded, const std::string& path) {
  // Values that are not both arrays or both objects are settled here. The types may differ while
  // the values are equal, as with a number held signed in the replay and unsigned once parsed from
  // the file, so == has the last word before a difference is told.
  if (replayed.type() != recorded.type() || (!replayed.is_object() && !replayed.is_array())) {
    if (replayed == recorded) {
      return "";
    }
    return (path.empty() ? "the entry" : path) + " is " + shortText(replayed) + " in the replay, " +
           shortText(recorded) + " in the record";
  }
  if (replayed.is_array()) {
    // Runs to the longer of the two lengths: for [1,2] against [1,2,3] the elements 0 and 1 are
    // compared, then "/2" is told as only in the record.
    for (std::size_t i = 0; i < std::max(replayed.size(), recorded.size()); ++i) {
      const std::string at = path + "/" + std::to_string(i);
      if (i >= replayed.size() || i >= recorded.size()) {
        return at + (i >= replayed.size() ? " is only in the record" : " is only in the replay");
      }
      if (std::string d = firstDifference(replayed[i], recorded[i], at); !d.empty()) {
        return d;
      }
    }
    return "";
  }
  // Depth first, in the order of the replay's names: the first name that is missing or differs
  // anywhere below ends the search.
  for (const auto& [name, value] : replayed.items()) {
    const std::string at = path.empty() ? name : path + "/" + name;
    if (!recorded.contains(name)) {
      return at + " is only in the replay";
    }
    if (std::string d = firstDifference(value, recorded[name], at); !d.empty()) {
      return d;
    }
  }
  // The values under shared names were compared above, so this pass looks only for names the
  // replay lacks.
  for (const auto& [name, value] : recorded.items()) {
    if (!replayed.contains(name)) {
      return (path.empty() ? name : path + "/" + name) + " is only in the record";
    }
  }
  return "";
}

ReplayCheck checkDigests(const KeyLogContents& log, const RecordContents& record,
                         const std::string& log_name, const std::string& record_name) {
  ReplayCheck check;
  // Returns a copy of the check as it stands, so notes made before the difference go with it.
  auto differs = [&check](std::string what) {
    check.difference = std::move(what);
    return check;
  };
  // Missing digests are no difference, only a note, and the record's chain is still checked below.
  if (!log.digested) {
    check.notes.push_back(log_name + " has no digests (key log format " +
                          std::to_string(log.header.format_version) +
                          "): its lines are not checked");
  } else if (log.broken_line > 0) {
    return differs(log_name + " line " + std::to_string(log.broken_line) +
                   ": the digest does not follow from the line before (this line was edited, or "
                   "one before it removed or added)");
  }
  const std::vector<const RecordEntry*> run = entriesOfRun(record, log.header.run_id);
  // The first entry decides for the whole run. A run without entries gets no note, and brokenChain
  // finds nothing in an empty list.
  const bool digested = !run.empty() && run.front()->entry.contains("digest");
  if (!run.empty() && !digested) {
    check.notes.push_back(record_name + " has no digests for run " + log.header.run_id +
                          " (an older record format): its entries are not checked");
  } else if (std::string broken = brokenChain(run, record_name); !broken.empty()) {
    return differs(broken);
  }
  // Taking entries off the end leaves a chain that still follows: without R-3, R-1 and R-2 pass.
  // Only the digest the log ends with shows the loss, so a log that is cut off cannot be used for
  // this. `digested` also ensures that run.back() exists.
  if (digested && log.digested && log.cut_off_line == 0 &&
      run.back()->entry.value("digest", Json()) != log.record_digest) {
    return differs(record_name + " line " + std::to_string(run.back()->line) +
                   ": the run's last entry is not the one " + log_name +
                   " ends with (an entry removed or added at the end)");
  }
  return check;
}

void compareWithRecord(ReplayCheck& check, const KeyLogContents& log, const ReplayResult& replay,
                       const RecordContents& record, const std::string& record_name) {
  auto differs = [&check](std::string what) { check.difference = std::move(what); };
  const std::vector<const RecordEntry*> run = entriesOfRun(record, log.header.run_id);
  for (const RecordEntry* recorded : run) {
    const std::string id = recorded->entry["id"].get<std::string>();
    // A run that stands in the record twice has each of its copies compared with the same replayed
    // entry, and each copy counts.
    const auto replayed = std::find_if(replay.entries.begin(), replay.entries.end(),
                                       [&id](const Json& e) { return e["id"] == id; });
    const std::string where =
        record_name + " line " + std::to_string(recorded->line) + " (" + id + "): ";
    if (replayed == replay.entries.end()) {
      return differs(where + "the replay made no such entry");
    }
    // A value that differs both as shown and in the JSON is told by its shown key, since this
    // comes first. Only the replay's strings are walked; one that just the record has is left to
    // firstDifference.
    const Json replayed_shown = shownKeys({*replayed});
    const Json recorded_shown = shownKeys({recorded->entry});
    for (const auto& [key, text] : replayed_shown.items()) {
      const auto other = recorded_shown.find(key);
      if (other == recorded_shown.end() || *other != text) {
        return differs(
            where + "the shown string " + key + " is " + shortText(text) + " in the replay, " +
            (other == recorded_shown.end() ? "none" : shortText(*other)) + " in the record");
      }
      ++check.shown;
    }
    if (std::string d = firstDifference(comparable(*replayed), comparable(recorded->entry), "");
        !d.empty()) {
      return differs(where + d);
    }
    // Reached only when the whole entry agrees, while `shown` also counts the strings that agreed
    // in an entry that fails later.
    ++check.entries;
  }
  // Entries the replay made that the record lacks: lost with a run cut off before it wrote
  // them, or else a difference.
  for (const Json& made : replay.entries) {
    const bool recorded = std::any_of(run.begin(), run.end(), [&made](const RecordEntry* e) {
      return e->entry["id"] == made["id"];
    });
    if (recorded) {
      continue;
    }
    const std::string missing = made["id"].get<std::string>();
    if (log.cut_off_line == 0) {
      return differs(record_name + " has no entry " + missing + ": the replay made " +
                     std::to_string(replay.entries.size()) + " entries, the record holds " +
                     std::to_string(run.size()) + " of the run");
    }
    check.notes.push_back(record_name + " holds " + std::to_string(run.size()) + " of the " +
                          std::to_string(replay.entries.size()) +
                          " entries the replay made: the run was cut off before it wrote " +
                          missing);
    // One note is enough: its counts, say 3 of 5, cover the other missing entries too.
    break;
  }
}

}  // namespace tx::record
