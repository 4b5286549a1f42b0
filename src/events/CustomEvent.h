#pragma once
#include <any>
#include <map>
#include <string>

namespace game {

// An event object handed to listeners by EventManager::dispatchEvent: a type and a payload of
// named values. Handlers receive it as a std::any holding a CustomEvent*.
class CustomEvent {
 public:
  // Builds an event with an empty type and an empty payload.
  CustomEvent() = default;
  virtual ~CustomEvent() = default;

  // The event type that picks the listeners.
  const std::string& type() const { return _type; }
  void setType(std::string t) { _type = std::move(t); }
  // The payload, by name; handlers may read and change it.
  std::map<std::string, std::any>& arguments() { return _arguments; }
  const std::map<std::string, std::any>& arguments() const { return _arguments; }

 private:
  std::string _type;                           // read and written through type() and setType()
  std::map<std::string, std::any> _arguments;  // starts empty
};

}  // namespace game
