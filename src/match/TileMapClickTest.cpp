// The tilemap click test.
#include "match/TileMapClickTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/view/Camera.h"
#include "engine/view/Input.h"
#include "engine/world/tilemap/Grid.h"
#include "engine/world/tilemap/Tilemap.h"
#include "ui/GUIManager.h"

// Turns a left click into a cell of the grid and hands it to ChangeCell, which marks the cell and
// paints its ground tile as water. Start looks up the grid, its cell properties and the tilemaps
// once; the later steps test these pointers, so a missing part skips just its own share of the
// work.
KM_REGISTER_COMPONENT(TileMapClickTest);

const engine::FieldTable<TileMapClickTest>& TileMapClickTest::Fields() {
    static const auto t = engine::FieldTable<TileMapClickTest>().Add("m_Water", &TileMapClickTest::m_Water);
    return t;
}
KM_REGISTER_FIELDS(TileMapClickTest);
// Registers OnClick by name, so that a scene control can be bound to it.
KM_REGISTER_METHODS(TileMapClickTest, KM_METHOD(TileMapClickTest, OnClick));

namespace {
// A child of this object comes before an object of that name elsewhere. A child without a Tilemap
// gives null and a log entry; the wider search is then not tried.
engine::Tilemap* TilemapNamed(const engine::GameObject& self, const char* name) {
    engine::Transform* t = self.transform()->Find(name);
    engine::GameObject* obj = t ? t->gameObject() : engine::GameObject::Find(name);
    engine::Tilemap* map = obj ? obj->GetComponent<engine::Tilemap>() : nullptr;
    if (!map) engine::LogError("tilemap-test", engine::Str("no tilemap \"", name, "\""));
    return map;
}
} // namespace

void TileMapClickTest::Start() {
    m_Grid = gameObject()->GetComponent<engine::Grid>();
    // Points into the grid's own properties, so it is valid only as long as the grid is.
    m_Info = m_Grid ? &m_Grid->cellProperties() : nullptr;
    m_Ground = TilemapNamed(*gameObject(), "Ground");
    m_Wall = TilemapNamed(*gameObject(), "Wall");
}

void TileMapClickTest::Update() {
    if (!m_Grid || !engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    ChangeCell(m_Grid->WorldToCell(world));
}

void TileMapClickTest::ChangeCell(engine::Vec3Int cell) {
    // Comes first so that a water cell keeps its property untouched as well.
    if (m_Ground && m_Ground->GetTile(cell) == m_Water) return;
    if (m_Info) {
        m_Info->Erase(cell, k_Key);
        m_Info->Set(cell, k_Key, 1);
    }
    // A cell without a ground tile is marked above but not painted.
    if (m_Ground && m_Ground->HasTile(cell)) m_Ground->SetTile(cell, m_Water);
}

void TileMapClickTest::OnClick() {
    if (GUIManager* hub = GUIManager::Instance()) hub->ShowBuildingListPopup(true);
}
