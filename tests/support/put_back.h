#pragma once

#include <optional>
#include <string>
#include <utility>

/// Gives a variable a value for as long as this lives, and then puts back the one it had, however the test ends: a
/// change meant for some steps, such as a longer frame, never reaches the steps or the tests after them.
template <class T>
class [[nodiscard]] PutBack {
 public:
  PutBack(T& variable, T value) : variable_(&variable), was_(std::exchange(variable, std::move(value))) {}
  /// Handed on, as from a helper that changes a setting for its caller's steps: only the last holder puts it back.
  PutBack(PutBack&& other) noexcept : variable_(std::exchange(other.variable_, nullptr)), was_(std::move(other.was_)) {}
  PutBack& operator=(PutBack&&) = delete;
  ~PutBack() {
    if (variable_) *variable_ = std::move(was_);
  }

 private:
  T* variable_;
  T was_;
};

/// The same for a setting behind a setter that gives back the value it replaces.
template <class T>
class PutBackThrough {
 public:
  PutBackThrough(T (*set)(T), T value) : set_(set), was_(set(std::move(value))) {}
  PutBackThrough(const PutBackThrough&) = delete;
  PutBackThrough& operator=(const PutBackThrough&) = delete;
  ~PutBackThrough() { set_(std::move(was_)); }

 private:
  T (*set_)(T);
  T was_;
};

/// Sets an environment variable, or takes it away when there is no value, for as long as this lives, and then puts
/// back what the process had. The environment is the whole process's, so every test that changes it goes through one.
class EnvironmentVariable {
 public:
  EnvironmentVariable(std::string name, const std::optional<std::string>& value);
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
  ~EnvironmentVariable();

 private:
  std::string name_;
  std::optional<std::string> was_;
};
