#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

// The shared step that adds a store word book to the learner's own books.
class VocabularyApiUtils
{
public:
    // Posts the add request. Code 2000: `onSuccess`, the success toast, true. Any other reply:
    // `onError` with the reply's message ("添加词书失败" without one), that text as an error toast,
    // false. Anything thrown on the way, the callbacks included: `onError` and the toast with
    // "添加词书失败，请稍后重试", false. Never throws.
    static QCoro::Task<bool> addWordbook(QString wordbookId, std::function<void(const QString &)> onError,
                                         std::function<void()> onSuccess);
};
