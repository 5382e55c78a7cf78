#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/analytics_types.h"

namespace VelmorFoundation::Firebase {

// An analytics parameter: a name and a text or number value.
using Parameter = platform::Parameter;

// An event logged before the analytics service was ready, kept until it can be sent.
class FirebaseEvent {
 public:
  FirebaseEvent(std::string eventName, std::vector<Parameter> parameters)
      : eventName_(std::move(eventName)), parameters_(std::move(parameters)) {}

  const std::string& EventName() const { return eventName_; }
  const std::vector<Parameter>& Parameters() const { return parameters_; }

 private:
  std::string eventName_;
  std::vector<Parameter> parameters_;
};

// A user property set before the analytics service was ready.
class FirebaseProperty {
 public:
  FirebaseProperty(std::string name, std::string value)
      : name_(std::move(name)), value_(std::move(value)) {}

  const std::string& Name() const { return name_; }
  const std::string& Value() const { return value_; }

 private:
  std::string name_;
  std::string value_;
};

}  // namespace VelmorFoundation::Firebase
