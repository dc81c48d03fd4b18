#pragma once
#include "screens/screens.hpp"
#include "support/play/world.hpp"

namespace astravex::testing {

// The play world with the screens outside play built on its Context too.
class World : public PlayWorld {
public:
    World();

    struct Parts {
        Context& context;
        Stage& stage;
        Run& run;
        Screens& screens;
    };
    Parts& parts() { return parts_; }

private:
    Screens screens_{context()};
    Parts parts_{PlayWorld::parts().context, PlayWorld::parts().stage, PlayWorld::parts().run, screens_};
};
using WorldTest = WorldTestOf<World>;

}  // namespace astravex::testing
