#pragma once

#include <string>

#include "engine/scene/component.h"

namespace singleton {
/// What the singletons tell of their trouble, in the game's diagnostic output.
void TellUnmade(const std::string& typeName);
void TellDuplicate(const std::string& typeName);
}  // namespace singleton

/// A manager of which there is one for the whole run: the first T keeps the slot and outlives its scene, and a later
/// one destroys itself. T needs REGISTER_COMPONENT; if it overrides OnCreate, it calls this class's first.
template <class T>
class MonoSingleton : public engine::Component {
public:
    /// The one T: found in the scene, or else made. One that is found before its own creation has run is set up
    /// here; its creation then leaves it to end with its scene.
    static T& instance() {
        if (!m_Instance) {
            m_Instance = engine::FindComponent<T>();
            if (!m_Instance) {
                engine::Object& holder = engine::NewObject(TypeName());
                holder.Add<T>();
                m_Instance = holder.Get<T>();
                if (!m_Instance) singleton::TellUnmade(TypeName());
            }
            if (m_Instance) static_cast<MonoSingleton&>(*m_Instance).InitializeOnce();
        }
        return *m_Instance;
    }

    /// The one T if it is there; for code that must not make it, as at the end of the run.
    static engine::Handle<T> Existing() { return m_Instance; }

protected:
    /// The manager's one-time set-up.
    virtual void Initialize() {}

    void OnCreate() override {
        if (!m_Instance) m_Instance = static_cast<T*>(this);
        if (!IsInstance()) {
            singleton::TellDuplicate(TypeName());
            engine::Destroy(Owner());
            return;
        }
        if (_isInitialized) return;
        engine::KeepAcrossScenes(Owner());
        InitializeOnce();
    }

    /// False for a duplicate, which still gets its callbacks until the frame ends.
    bool IsInstance() const { return m_Instance.Get() == this; }

private:
    static std::string TypeName() { return std::string(engine::ComponentType::Find(typeid(T))->Name); }

    void InitializeOnce() {
        if (!std::exchange(_isInitialized, true)) Initialize();
    }

    /// Empties itself when its T is destroyed, so that the next access finds or makes another.
    static inline engine::Handle<T> m_Instance;
    /// Each T is set up once; a T that is gone takes its flag with it.
    bool _isInitialized = false;
};
