#include "engine/scene/component.h"

/// A measuring aid to place in a scene: it keeps one object a set distance in front of another.
class DISTANCE_TEST_Script : public engine::Component {
    void Update() override { Distance_Test_Operation(); }

    void Distance_Test_Operation() {
        Target_OJ->SetPosition(Center_OJ->Position() + Center_OJ->Forward() * Distance_Test_Value);
    }

    float Distance_Test_Value = 1;
    engine::Handle<engine::Object> Center_OJ;
    engine::Handle<engine::Object> Target_OJ;
    FIELDS(Distance_Test_Value, Center_OJ, Target_OJ)
};

REGISTER_COMPONENT(DISTANCE_TEST_Script)
