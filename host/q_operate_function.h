#pragma once
// Starts the bonus operations the host asks for ("callAcceptOperate"): each has an object
// template, created under this object and activated.
#include <string>

#include "engine/core/component.h"

namespace deckhand {

class QOperateFunction : public engine::Component {
 public:
  std::string LBR;  // template resource path for "Lucky bag rain"
  std::string RP;   // template resource path for "Random props"

  void AcceptOperate(const std::string& type);

 private:
  void Spawn(const std::string& resource);
};

}  // namespace deckhand
