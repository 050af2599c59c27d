#pragma once
// What the animation of a customer reads of it: the state of its movement, so that animation/
// need not know feeding/. The numbers are the customer movement's states; FacesLeft tells whether
// it walks towards a lower x (walking off to the left), so its picture turns to face that way.
namespace deckhand {

class CustomerStateView {
 public:
  static constexpr int kIdle = 0, kFeeding = 1, kLeaving = 2, kEntering = 3;

  virtual ~CustomerStateView() = default;
  virtual int CustomerStateNumber() const = 0;
  virtual bool FacesLeft() const { return false; }
};

}  // namespace deckhand
