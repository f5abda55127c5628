/*
 * Converts a table object to and from its text record through TableRecord, and takes it off the
 * table.
 */
#include "game_core/table/Gift.h"

#include "game_core/TableRecord.h"
#include "platform/engine/Transform.h"

namespace Tollgrove::Entity {

const std::vector<std::string>& Gift::ToData() {
    // Seven empty texts, made on first use; the returned reference holds until Despawn resets
    // them.
    if (!data_) data_.emplace(DATA_LENGTH);
    ToData(Sort, transform()->Position(), transform()->EulerAngles(), *data_);
    return *data_;
}

void Gift::ToData(Enums::Sort sort, engine::Vector3 position, engine::Vector3 euler, std::vector<std::string>& data) {
    TableRecord{sort, position, euler}.WriteTo(data);
}

bool Gift::DecodeData(const std::vector<std::string>& value, Enums::Sort& sort, engine::Vector3& position,
                      engine::Vector3& euler) {
    // The outputs are written after a successful decode, so a bad record leaves them untouched.
    auto record = TableRecord::Decode(value);
    if (!record) return false;
    sort = record->Sort;
    position = record->Position;
    euler = record->Euler;
    return true;
}

void Gift::Despawn() {
    data_.reset();
    wasFirstCollistionEnter_ = false;
    playSoundHit_ = true;
    // Raised before the Destroy call, so listeners get the object first.
    OnDisappeared.Raise(this);
    engine::Destroy(gameObject());
}

}  // namespace Tollgrove::Entity
