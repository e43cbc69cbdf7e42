#pragma once

// Everything needed to turn a game record into its stored text and back:
//   DravikModel::ToJson(record) -> one line of JSON
//   DravikModel::FromJson<Record>(text) -> JsonResult<Record> (the record, or an error)
#include "model/json/field_io.h"
#include "model/json/record_fields.h"
