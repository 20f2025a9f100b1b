/*
 * Writes an output through a replacement that takes the file's name at commit, and puts into words
 * what can go wrong on the way. A caller begins with one of the two begin methods, writes to the
 * file and then commits; replacing_ holds the replacement in between. Failures are worded in two
 * ways: for a file named by --output, and for a file in a folder, where a flag also tells a
 * refusal from a failure of the system.
 */
#include "worlds/output_file.h"

namespace worlds {

namespace {

// What a failure says however the file was named.
std::string step_failure_message(const std::string& name, const console::ReplaceFailure& failure) {
  using console::ReplaceProblem;
  if (failure.problem == ReplaceProblem::no_new_file)
    return "cannot create a file beside " + name + ": " + failure.detail;
  if (failure.problem == ReplaceProblem::not_renamed)
    return "cannot replace " + name + ": " + failure.detail;
  // The rest end here, not_writable among them.
  return "cannot write " + name + ": " + failure.detail;
}

// The count leaves out the name itself: 1 gives "has 1 other name (a hard link)", 2 gives "has 2
// other names (hard links)".
std::string other_names_text(std::uint64_t count) {
  return "has " + std::to_string(count) +
         (count == 1 ? " other name (a hard link)" : " other names (hard links)") +
         "; refused, as replacing it would split them";
}

}  // namespace

// The flag decides how a folder run goes on: after a refusal, true, write_note_folder still writes
// the other notes; after false it stops and leaves the index alone.
FolderFileProblem folder_file_problem(const std::string& name,
                                      const console::ReplaceFailure& failure) {
  using console::ReplaceProblem;
  switch (failure.problem) {
    case ReplaceProblem::folder:
      return {name + " is a folder; refused", true};
    case ReplaceProblem::other_names:
      return {name + " " + other_names_text(failure.other_names), true};
    // A link is refused here whether or not its target exists; replace_failure_message has words
    // of its own only for a dangling one.
    case ReplaceProblem::link:
    case ReplaceProblem::dangling_link:
      return {name + " is a symbolic link; refused, as it may lead out of the folder", true};
    case ReplaceProblem::not_regular:
      return {name + " is not a regular file; refused", true};
    case ReplaceProblem::not_writable:
      // Worded like a failed step, yet a refusal, so one write-protected note does not end the
      // run.
      return {step_failure_message(name, failure), true};
    default:
      return {step_failure_message(name, failure), false};
  }
}

std::string replace_failure_message(const std::string& name,
                                    const console::ReplaceFailure& failure) {
  using console::ReplaceProblem;
  switch (failure.problem) {
    case ReplaceProblem::folder:
      return "--output=" + name + " names a folder, not a file";
    case ReplaceProblem::other_names:
      return "--output=" + name + " " + other_names_text(failure.other_names);
    case ReplaceProblem::dangling_link:
      // The detail holds the link's target, and may be empty.
      if (failure.detail.empty())
        return "--output=" + name + " is a symbolic link to a file that does not exist; refused";
      return "--output=" + name + " is a symbolic link to " + failure.detail +
             ", which does not exist; refused";
    default:
      return step_failure_message(name, failure);
  }
}

engine::Result<void> ReplacingOutput::begin(console::Files& files, const std::string& name) {
  // Kept for the message of a commit that fails later.
  name_ = name;
  console::Replacement replacement = files.begin_replacement(name.c_str());
  if (!replacement) return engine::Failure{replace_failure_message(name, replacement.error())};
  replacing_ = std::move(*replacement);
  return {};
}

// On failure replacing_ is not set, so neither writing nor commit may follow; unread_note calls
// this only to learn of a refusal.
engine::Result<void, FolderFileProblem> ReplacingOutput::begin_in_folder(console::Files& files,
                                                                         const std::string& name) {
  name_ = name;
  console::Replacement replacement = files.begin_own_replacement(name.c_str());
  if (!replacement) return engine::Failure{folder_file_problem(name, replacement.error())};
  replacing_ = std::move(*replacement);
  return {};
}

// Needs a begin that succeeded, as replacing_ is used unchecked.
engine::Result<void> ReplacingOutput::commit() {
  engine::Result<void, console::ReplaceFailure> committed = replacing_->commit();
  // Let go whether the commit succeeded or not, so another commit needs another begin.
  replacing_.reset();
  if (!committed) return engine::Failure{replace_failure_message(name_, committed.error())};
  return {};
}

}  // namespace worlds
