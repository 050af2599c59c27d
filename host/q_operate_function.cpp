/*
 * Turns an operation type from the host into a new object under this component. AcceptOperate logs
 * each request and compares the type with the QOperate constants; a match passes the template path
 * of the same name to Spawn. Any other type leaves only the log line.
 */
#include "host/q_operate_function.h"

#include "engine/core/data_error.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/resource_rules.h"
#include "engine/core/resources.h"
#include "host/client_ide.h"
#include "host/payload_excerpt.h"

namespace deckhand {

void QOperateFunction::AcceptOperate(const std::string& type) {
  engine::Log::Info("接收到类型" + PayloadExcerpt(type) + ",请求显示");
  // QOperate::LBR is the type text to compare with, while the plain LBR passed to Spawn is this
  // component's template path.
  if (type == QOperate::LBR) {
    engine::Log::Info("福袋雨事件处理");
    Spawn(LBR);
  } else if (type == QOperate::RP) {
    engine::Log::Info("随机道具事件处理");
    Spawn(RP);
  }
}

void QOperateFunction::Spawn(const std::string& resource) {
  if (resource.empty()) return;
  try {
    engine::GameObject* g = engine::Resources::Instantiate(resource, &transform());
    // Activated explicitly, so that a template stored inactive still appears.
    if (g) g->SetActive(true);
  } catch (const engine::DataError& e) {
    // A template that cannot be created costs this one operation and a log line; the data error
    // does not reach the caller.
    engine::Log::Error(std::string("operation template could not be created: ") + e.what());
  }
}

}  // namespace deckhand

DECKHAND_REGISTER_COMPONENT(deckhand::QOperateFunction, engine::Component,
                            engine::Setting("LBR", &deckhand::QOperateFunction::LBR)
                                .Note("template of the lucky-bag rain")
                                .Check(engine::ExistingTemplate()),
                            engine::Setting("RP", &deckhand::QOperateFunction::RP)
                                .Note("template of the lucky bag")
                                .Check(engine::ExistingTemplate()));
