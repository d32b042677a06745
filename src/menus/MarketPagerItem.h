#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// One pager dot of a market: the lit dot for the selected page, the unlit one for the others.
class MarketPagerItem : public Component {
 public:
  Ref<GameObject> On;
  Ref<GameObject> Off;

  void SetState(bool state);
};
