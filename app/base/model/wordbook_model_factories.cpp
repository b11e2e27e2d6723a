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
    return ApiResponse<QList<LearningRecordBean>>::list(json, &element<LearningRecordBean>);
}

ApiResponse<QList<Wordbook>> UserWordbooksListModelFactory::fromJson(const Json &json)
{
    return ApiResponse<QList<Wordbook>>::list(json, &element<Wordbook>);
}

ApiResponse<QList<WordbooksBean>> WordbookModelFactory::fromJson(const Json &json)
{
    return ApiResponse<QList<WordbooksBean>>::list(json, &element<WordbooksBean>);
}
