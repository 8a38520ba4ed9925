// The demo scene: the spacecraft on its grid, a camera behind and above it, one light. The arrow
// keys fly it (up and down move, left and right turn) and Space fires, so the window and the
// screenshot command have something to steer when the programming scene is not built.
#include "commands.h"

#include "content/spacecraft_mesh.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/key_code.h"
#include "engine/light.h"

namespace qx5::app {
namespace {

constexpr float kSpeedUnitsPerSecond = 2.0f;
constexpr float kTurnDegreesPerSecond = 90.0f;
constexpr float kProjectileUnitsPerSecond = 8.0f;
constexpr float kProjectileLifeSeconds = 1.5f;
// Behind and above the start, looking over the ship at the middle of the play area.
constexpr Vector3 kCameraPosition { 0, 4.5f, -6.5f };
constexpr Vector3 kCameraTarget { 0, 0, 2.0f };

class DemoProjectile : public Component {
public:
    QX5_COMPONENT(DemoProjectile)

protected:
    void OnFrame() override
    {
        float dt = Owner().GetWorld()->DeltaTime();
        Owner().Translate(Vector3::Forward() * (kProjectileUnitsPerSecond * dt));
        _ageSeconds += dt;
        if (_ageSeconds >= kProjectileLifeSeconds)
            Destroy(Owner());
    }

private:
    float _ageSeconds { 0 };
};

class DemoPilot : public Component {
public:
    QX5_COMPONENT(DemoPilot)

protected:
    void OnFrame() override
    {
        const Input& input = Input::Current();
        float dt = Owner().GetWorld()->DeltaTime();
        float move = (input.GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f) - (input.GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f);
        float turn = (input.GetKey(KeyCode::RightArrow) ? 1.0f : 0.0f) - (input.GetKey(KeyCode::LeftArrow) ? 1.0f : 0.0f);
        Owner().Rotate(Vector3::Up(), turn * kTurnDegreesPerSecond * dt);
        Owner().Translate(Vector3::Forward() * (move * kSpeedUnitsPerSecond * dt));
        if (input.GetKeyDown(KeyCode::Space))
            Fire();
    }

private:
    void Fire()
    {
        auto shot = GameObject::Make("Projectile");
        AddProjectileModel(*shot);
        shot->AddComponent<DemoProjectile>();
        shot->SetPosition(Owner().TransformPoint({ 0, 0.05f, 1.5f }));
        shot->SetRotation(Owner().Rotation());
        Owner().GetWorld()->Spawn(std::move(shot));
    }
};

void BuildDemoScene(World& world)
{
    auto camera = GameObject::Make("Main Camera");
    camera->AddComponent<Camera>();
    camera->SetPosition(kCameraPosition);
    camera->SetRotation(Quaternion::LookRotation(kCameraTarget - kCameraPosition));
    world.Spawn(std::move(camera));

    auto light = GameObject::Make("Directional Light");
    light->AddComponent<Light>();
    light->SetRotation(Quaternion::Euler(50, 30, 0));
    world.Spawn(std::move(light));

    auto ship = GameObject::Make("Spacecraft");
    AddSpacecraftModel(*ship);
    ship->AddComponent<DemoPilot>();
    world.Spawn(std::move(ship));
}

} // namespace

void RegisterDemoScene()
{
    static bool registered = false;
    if (!registered)
        SceneRegistry::Register(kDemoSceneName, BuildDemoScene);
    registered = true;
}

std::string DefaultSceneName()
{
    return SceneRegistry::Find(kSampleSceneName) ? kSampleSceneName : kDemoSceneName;
}

} // namespace qx5::app
