#include "engine/render/renderer_component.h"

#include "engine/core/registry.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {
std::uint64_t nextCreation = 0;
}  // namespace

DECKHAND_REGISTER_COMPONENT(RendererComponent, Component, Setting("sortingOrder", &RendererComponent::sortingOrder));

RendererComponent::RendererComponent() : creationOrder_(nextCreation++) {}

// A component can go without its disable hook (an object that never went live); the list must
// not keep it.
RendererComponent::~RendererComponent() { Renderer::Instance().world().Remove(this); }

void RendererComponent::OnEnable() { Renderer::Instance().world().Add(this); }
void RendererComponent::OnDisable() { Renderer::Instance().world().Remove(this); }

}  // namespace engine
