// The game's subsystems link as one object library; this file anchors it.
namespace deckhand {
int GameModuleAnchor() { return 0; }
}  // namespace deckhand
