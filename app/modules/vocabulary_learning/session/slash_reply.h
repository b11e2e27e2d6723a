#pragma once

#include "base/http_utils.h"
#include "base/model/base_model.h"

// Whether the server took a slash of words (status 200, code 2000). Otherwise the learner is
// told why: "网络请求失败，请检查网络连接" for another status or no reply, else (another code, or a
// body that is no envelope) the server's message or "斩词失败".
bool acceptSlashReply(const HttpResponse<BaseModel> &response);
