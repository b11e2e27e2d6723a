#include "wordbook_model_factories.h"

namespace {

template<typename T>
std::optional<T> element(const Json &json)
{
    return T::fromJson(json);
}

} // namespace

ApiResponse<LearningRecordBean> SingleLearningRecordModelFactory::fromJson(const Json &json)
{
    return ApiResponse<LearningRecordBean>::object(json, &LearningRecordBean::fromJson);
}

ApiResponse<QList<LearningRecordBean>> LearningRecordsModelFactory::fromJson(const Json &json)
{
    return listResponse<LearningRecordBean>(json, &element<LearningRecordBean>);
}

ApiResponse<QList<Wordbook>> UserWordbooksListModelFactory::fromJson(const Json &json)
{
    return listResponse<Wordbook>(json, &element<Wordbook>);
}

ApiResponse<QList<WordbooksBean>> WordbookModelFactory::fromJson(const Json &json)
{
    return listResponse<WordbooksBean>(json, &element<WordbooksBean>);
}
