/*
 * Wraps the console's file replacement so that callers get a ready message instead of a problem
 * code. begin opens the new file and keeps the name, the caller writes through file(), and commit
 * finishes the replacement; both turn a failure into text with replace_failure_message.
 */
#include "worlds/output_file.h"

namespace worlds {

std::string replace_failure_message(const std::string& name,
                                    const console::ReplaceFailure& failure) {
  using console::ReplaceProblem;
  switch (failure.problem) {
    case ReplaceProblem::folder:
      return "--output=" + name + " names a folder, not a file";
    case ReplaceProblem::other_names:
      // One other name gives "has 1 other name (a hard link)", two give "has 2 other names (hard
      // links)".
      return "--output=" + name + " has " + std::to_string(failure.other_names) +
             (failure.other_names == 1 ? " other name (a hard link)"
                                       : " other names (hard links)") +
             "; refused, as replacing it would split them";
    case ReplaceProblem::dangling_link:
      if (failure.detail.empty())
        return "--output=" + name + " is a symbolic link to a file that does not exist; refused";
      return "--output=" + name + " is a symbolic link to " + failure.detail +
             ", which does not exist; refused";
    case ReplaceProblem::no_new_file:
      return "cannot create a file beside " + name + ": " + failure.detail;
    case ReplaceProblem::not_renamed:
      return "cannot replace " + name + ": " + failure.detail;
    // These two share the general message after the switch.
    case ReplaceProblem::not_writable:
    case ReplaceProblem::not_written:
      break;
  }
  return "cannot write " + name + ": " + failure.detail;
}

engine::Result<void> ReplacingOutput::begin(const std::string& name) {
  // Kept because commit takes no name but needs one for its message.
  name_ = name;
  console::Replacement replacement = console::begin_replacement(name.c_str());
  if (!replacement) return engine::Failure{replace_failure_message(name, replacement.error())};
  replacing_ = std::move(*replacement);
  return {};
}

// Needs a begin that succeeded, as replacing_ is null before that.
engine::Result<void> ReplacingOutput::commit() {
  engine::Result<void, console::ReplaceFailure> committed = replacing_->commit();
  // Let go on success and failure alike; from here file() and replaced() have nothing to refer to
  // until another begin.
  replacing_.reset();
  if (!committed) return engine::Failure{replace_failure_message(name_, committed.error())};
  return {};
}

}  // namespace worlds
