#include "platform/core/ProcessState.h"

#include <utility>

namespace {
struct Piece {
  std::string name;
  ProcessState::Lifetime lifetime;
  std::function<void()> reset;
  std::function<bool()> isFresh;
};

// Filled during static initialisation (hence a function's static) and on the first use of a manager.
std::vector<Piece>& Pieces() {
  static std::vector<Piece> pieces;
  return pieces;
}
}  // namespace

bool ProcessState::Register(std::string name, Lifetime lifetime, std::function<void()> reset,
                            std::function<bool()> isFresh) {
  Pieces().push_back({std::move(name), lifetime, std::move(reset), std::move(isFresh)});
  return true;
}

void ProcessState::Reset() {
  Reset(Lifetime::Run);
  Reset(Lifetime::Process);
}

void ProcessState::Reset(Lifetime lifetime) {
  // By index: a reset may use a manager for the first time, which registers it.
  for (size_t i = 0; i < Pieces().size(); ++i)
    if (Pieces()[i].lifetime == lifetime) Pieces()[i].reset();
}

std::vector<std::string> ProcessState::Changed() {
  std::vector<std::string> changed;
  for (const Piece& piece : Pieces())
    if (piece.isFresh && !piece.isFresh()) changed.push_back(piece.name);
  return changed;
}
