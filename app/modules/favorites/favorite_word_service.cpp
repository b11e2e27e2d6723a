#include "favorite_word_service.h"

#include "favorite_word_api.h"

#include "base/controller/while_alive.h"
#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <exception>
#include <memory>

namespace {

const QString kTag = QStringLiteral("FavoriteWordService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

QString dump(const std::optional<Json> &body) { return body ? QString::fromStdString(body->dump()) : QStringLiteral("null"); }

// The reason of a failed reply: its "message", else "未知错误".
QString reasonOf(const Json &body)
{
    if (body.is_object()) {
        const auto it = body.find("message");
        if (it != body.end() && it->is_string())
            return QString::fromStdString(it->get<std::string>());
    }
    return QStringLiteral("未知错误");
}

bool codeIs(const Json &code, int value) { return code.is_number() && code.get<double>() == value; }

QString typeName(const Json &body) { return QString::fromLatin1(body.type_name()); }

// One category's word count into `into`; `service` is used only to send the request.
QCoro::Task<void> countCategoryWords(FavoriteWordService *service, qint64 id, std::shared_ptr<QHash<qint64, int>> into)
{
    auto getFavoriteWordsPageCall = service->getFavoriteWordsPage(id, 1, 1);
    const auto page = co_await getFavoriteWordsPageCall;
    if (!page)
        log(QStringLiteral("获取分类 %1 单词数量失败: 返回数据为空").arg(id));
    into->insert(id, page ? page->total : 0);
}

} // namespace

FavoriteWordService::FavoriteWordService(FavoriteWordApi &api, QObject *parent) : QObject(parent), m_api(api)
{
    m_userId = UserManager::_instance().userInfo.value().userId;
    m_userWorker = zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(), [this](const UserInfoBean &user) {
        if (user.userId == m_userId)
            return;
        m_userId = user.userId;
        log(QStringLiteral("当前用户已变化，清空收藏缓存"));
        clearAll();
    });
}

FavoriteWordService::~FavoriteWordService() = default;

FavoriteWordService &FavoriteWordService::registerOnce()
{
    auto &container = zf::Container::instance();
    FavoriteWordApi &api = container.service<FavoriteWordApi>([] { return std::make_unique<FavoriteWordApi>(httpUtils()); });
    return container.service<FavoriteWordService>([&api] { return std::make_unique<FavoriteWordService>(api); });
}

bool FavoriteWordService::passesSuccessTest(const Json &body)
{
    if (!body.is_object())
        return false;
    const auto success = body.find("success");
    if (success != body.end() && success->is_boolean() && success->get<bool>())
        return true;
    const auto code = body.find("code");
    return code != body.end() && (codeIs(*code, 2000) || codeIs(*code, 0));
}

void FavoriteWordService::setStatus(const QString &key, bool favorited)
{
    _favoriteStatusCache.insert(key, favorited);
    _statusTimestamps.insert(key, zf::Clock::instance().now());
    ++_statusWrites[key];
    emit favoriteStatusChanged(key, favorited);
}

std::optional<bool> FavoriteWordService::getCachedFavoriteStatus(const QString &wordType, const QString &wordId) const
{
    const QString key = wordKey(wordType, wordId);
    const auto status = _favoriteStatusCache.constFind(key);
    const auto stamp = _statusTimestamps.constFind(key);
    if (status == _favoriteStatusCache.cend() || stamp == _statusTimestamps.cend())
        return std::nullopt;
    const qint64 age = stamp->msecsTo(zf::Clock::instance().now());
    if (age >= std::chrono::duration_cast<std::chrono::milliseconds>(statusLifetime).count())
        return std::nullopt;
    return *status;
}

void FavoriteWordService::clearFavoriteStatusCache()
{
    _favoriteStatusCache.clear();
    _statusTimestamps.clear();
}

void FavoriteWordService::clearAll()
{
    clearFavoriteStatusCache();
    _favoriteIdCache.clear();
    _categoryIdCache.clear();
    setCategories({});
}

void FavoriteWordService::setCategories(QList<FavoriteCategoryResponse> categories)
{
    m_favoriteCategories = std::move(categories);
    emit favoriteCategoriesChanged();
}

QCoro::Task<bool> FavoriteWordService::isWordFavorited(QString wordType, QString wordId)
{
    const QString key = wordKey(wordType, wordId);
    if (const auto cached = getCachedFavoriteStatus(wordType, wordId)) {
        log(QStringLiteral("使用缓存的收藏状态: %1 = %2").arg(key, *cached ? u"true" : u"false"));
        co_return *cached;
    }
    // A favourite or a removal of the word while the check is on its way is newer than its answer
    // (or its failure): the check then answers with that.
    const int writes = _statusWrites.value(key);
    const auto newer = [this, key, writes]() -> std::optional<bool> {
        if (_statusWrites.value(key) == writes || !_favoriteStatusCache.contains(key))
            return std::nullopt;
        return _favoriteStatusCache.value(key);
    };
    try {
        auto checkWordFavoritedCall = m_api.checkWordFavorited(CheckWordFavoritedRequest{wordType, wordId});
        const auto responseAnswer = co_await whileAlive(this, std::move(checkWordFavoritedCall));
        if (!responseAnswer)
            co_return false;
        const auto &response = *responseAnswer;
        if (!response.isOk() || !response.data) {
            log(QStringLiteral("检查收藏状态失败: %1").arg(response.statusMessage));
            co_return newer().value_or(false);
        }
        const Json &body = *response.data;
        bool answer = false;
        if (body.is_boolean()) {
            answer = body.get<bool>();
        } else if (body.is_object()) {
            const auto data = body.find("data");
            if (data != body.end()) {
                if (data->is_boolean()) {
                    answer = data->get<bool>();
                } else if (data->is_object()) {
                    const auto favorited = data->find("favorited");
                    answer = favorited != data->end() && favorited->is_boolean() && favorited->get<bool>();
                }
            }
        } else if (body.is_string()) {
            answer = QString::fromStdString(body.get<std::string>()).toLower() == u"true";
        }
        if (const auto status = newer())
            co_return *status;
        setStatus(key, answer);
        co_return answer;
    } catch (...) {
        log(QStringLiteral("检查收藏状态异常: %1").arg(zf::errorText(std::current_exception())));
        co_return newer().value_or(false);
    }
}

QCoro::Task<bool> FavoriteWordService::favoriteWord(qint64 categoryId, QString wordId, QString wordType,
                                                    std::optional<QString> notes)
{
    try {
        log(QStringLiteral("发送收藏请求: categoryId=%1, wordType=%2, wordId=%3").arg(categoryId).arg(wordType, wordId));
        auto favoriteWordCall = m_api.favoriteWord(FavoriteWordRequest{categoryId, wordType, wordId, notes});
        const auto responseAnswer = co_await whileAlive(this, std::move(favoriteWordCall));
        if (!responseAnswer)
            co_return false;
        const auto &response = *responseAnswer;
        if (!response.isOk() || !response.data) {
            log(QStringLiteral("收藏单词失败(HTTP): statusCode=%1, %2, %3")
                    .arg(response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null"),
                         response.statusMessage, dump(response.data)));
            co_return false;
        }
        const Json &body = *response.data;
        bool success = true;
        QString message;
        QString code = QStringLiteral("null");
        if (body.is_object()) {
            const auto messageIt = body.find("message");
            if (messageIt != body.end() && messageIt->is_string())
                message = QString::fromStdString(messageIt->get<std::string>());
            const auto codeIt = body.find("code");
            if (codeIt != body.end() && codeIt->is_number())
                code = QString::number(codeIt->get<double>());
            const auto successIt = body.find("success");
            if (successIt != body.end())
                success = successIt->is_boolean() && successIt->get<bool>();
            else if (codeIt != body.end())
                success = codeIs(*codeIt, 2000) || codeIs(*codeIt, 0);
        }
        const QString key = wordKey(wordType, wordId);
        if (success) {
            setStatus(key, true);
            _categoryIdCache.insert(key, categoryId);
            _updateCategoryWordCount(categoryId, 1);
            log(QStringLiteral("收藏单词成功: %1").arg(wordId));
            co_return true;
        }
        if (message.contains(QStringLiteral("已被收藏"))) {
            setStatus(key, true);
            log(QStringLiteral("单词已被收藏（服务端确认），同步缓存: %1").arg(wordId));
            co_return true;
        }
        log(QStringLiteral("收藏单词失败: message=%1, code=%2, wordId=%3, categoryId=%4")
                .arg(message, code, wordId)
                .arg(categoryId));
        co_return false;
    } catch (...) {
        log(QStringLiteral("收藏单词异常: %1").arg(zf::errorText(std::current_exception())));
        co_return false;
    }
}

QCoro::Task<bool> FavoriteWordService::unfavoriteWord(qint64 favoriteId)
{
    try {
        auto unfavoriteWordCall = m_api.unfavoriteWord(DeleteFavoriteWordRequest{favoriteId});
        const auto responseAnswer = co_await whileAlive(this, std::move(unfavoriteWordCall));
        if (!responseAnswer)
            co_return false;
        const auto &response = *responseAnswer;
        if (!response.isOk() || !response.data) {
            log(QStringLiteral("取消收藏失败: %1").arg(response.statusMessage));
            co_return false;
        }
        if (response.data->is_object() && !passesSuccessTest(*response.data)) {
            log(QStringLiteral("取消收藏失败: %1").arg(reasonOf(*response.data)));
            co_return false;
        }
        log(QStringLiteral("取消收藏成功: %1").arg(favoriteId));
        co_return true;
    } catch (...) {
        log(QStringLiteral("取消收藏异常: %1").arg(zf::errorText(std::current_exception())));
        co_return false;
    }
}

QCoro::Task<std::optional<FavoriteWordResponse>> FavoriteWordService::_getFavoriteRecord(QString wordType, QString wordId)
{
    try {
        // Page after page of the word type until the record turns up or the pages end: a learner
        // with more than 100 favourites of one type could otherwise never take a later one off.
        for (int page = 1;; ++page) {
            auto getFavoriteWordsPageCall = getFavoriteWordsPage(std::nullopt, page, lookupPageSize, std::nullopt, wordType);
            const auto answer = co_await whileAlive(this, std::move(getFavoriteWordsPageCall));
            if (!answer)
                co_return std::nullopt;
            const auto &found = *answer;
            if (!found)
                break;
            for (const FavoriteWordResponse &record : found->records) {
                if (record.wordId == wordId) {
                    log(QStringLiteral("找到收藏记录: %1").arg(record.id));
                    const QString key = wordKey(wordType, wordId);
                    _favoriteIdCache.insert(key, record.id);
                    _categoryIdCache.insert(key, record.categoryId);
                    co_return record;
                }
            }
            if (found->records.isEmpty() || found->current >= found->pages || page >= found->pages)
                break;
        }
        log(QStringLiteral("未找到收藏记录: %1").arg(wordId));
        co_return std::nullopt;
    } catch (...) {
        log(QStringLiteral("获取收藏记录异常: %1").arg(zf::errorText(std::current_exception())));
        co_return std::nullopt;
    }
}

bool FavoriteWordService::sameWordText(const QString &a, const QString &b)
{
    const auto plain = [](const QString &text) {
        QString out;
        out.reserve(text.size());
        for (const QChar c : text.trimmed().toLower()) {
            if (c == QChar(0x0301) || c == QChar(0x0300))
                continue;
            out.append(c == QChar(0x0451) ? QChar(0x0435) : c);
        }
        return out;
    };
    const QString left = plain(a);
    return !left.isEmpty() && left == plain(b);
}

QCoro::Task<QList<FavoriteWordResponse>> FavoriteWordService::findFavoritesOfWord(QString wordText)
{
    QList<FavoriteWordResponse> found;
    // The list's search matches the text as written: asked without stress marks.
    QString keyword = wordText.trimmed();
    keyword.remove(QChar(0x0301));
    keyword.remove(QChar(0x0300));
    if (keyword.isEmpty())
        co_return found;
    try {
        for (int page = 1;; ++page) {
            auto pageCall = getFavoriteWordsPage(std::nullopt, page, lookupPageSize, keyword, std::nullopt);
            const auto answer = co_await whileAlive(this, std::move(pageCall));
            if (!answer || !*answer)
                break;
            const FavoriteWordPageResponse &listed = **answer;
            for (const FavoriteWordResponse &record : listed.records) {
                if (!sameWordText(record.wordText, keyword))
                    continue;
                const QString key = wordKey(record.wordType, record.wordId);
                _favoriteIdCache.insert(key, record.id);
                _categoryIdCache.insert(key, record.categoryId);
                if (getCachedFavoriteStatus(record.wordType, record.wordId) != true)
                    setStatus(key, true);
                found.append(record);
            }
            if (listed.records.isEmpty() || listed.current >= listed.pages || page >= listed.pages)
                break;
        }
    } catch (...) {
        log(QStringLiteral("查找单词收藏记录异常: %1").arg(zf::errorText(std::current_exception())));
    }
    co_return found;
}

QCoro::Task<bool> FavoriteWordService::unfavoriteWordByWordId(QString wordType, QString wordId)
{
    try {
        const QString key = wordKey(wordType, wordId);
        if (_favoriteIdCache.contains(key) && _categoryIdCache.contains(key)) {
            const qint64 categoryId = _categoryIdCache.value(key);
            auto removing = unfavoriteWord(_favoriteIdCache.value(key));
            const auto removedAnswer = co_await whileAlive(this, std::move(removing));
            if (!removedAnswer)
                co_return false;
            if (*removedAnswer) {
                setStatus(key, false);
                _updateCategoryWordCount(categoryId, -1);
                _favoriteIdCache.remove(key);
                _categoryIdCache.remove(key);
                log(QStringLiteral("取消收藏成功（使用缓存ID）: %1").arg(wordId));
                co_return true;
            }
            log(QStringLiteral("使用缓存ID取消收藏失败，准备回退到列表查询路径: %1").arg(wordId));
        }
        auto _getFavoriteRecordCall = _getFavoriteRecord(wordType, wordId);
        const auto recordAnswer = co_await whileAlive(this, std::move(_getFavoriteRecordCall));
        if (!recordAnswer)
            co_return false;
        const auto &record = *recordAnswer;
        if (!record) {
            log(QStringLiteral("未找到收藏记录，无法取消收藏: %1").arg(wordId));
            co_return false;
        }
        auto unfavoriteWordCall = unfavoriteWord(record->id);
        const auto removedAnswer = co_await whileAlive(this, std::move(unfavoriteWordCall));
        if (!removedAnswer)
            co_return false;
        const auto &removed = *removedAnswer;
        if (removed) {
            setStatus(key, false);
            _updateCategoryWordCount(record->categoryId, -1);
            _favoriteIdCache.remove(key);
            _categoryIdCache.remove(key);
            log(QStringLiteral("取消收藏成功并更新缓存: %1").arg(wordId));
        }
        co_return removed;
    } catch (...) {
        log(QStringLiteral("取消收藏异常: %1").arg(zf::errorText(std::current_exception())));
        co_return false;
    }
}

QCoro::Task<std::optional<FavoriteWordPageResponse>>
FavoriteWordService::getFavoriteWordsPage(std::optional<qint64> categoryId, int page, int pageSize,
                                          std::optional<QString> keyword, std::optional<QString> wordType)
{
    try {
        FavoriteWordPageRequest request;
        request.current = page;
        request.size = pageSize;
        request.categoryId = categoryId;
        request.wordType = wordType;
        request.keyword = keyword;
        auto getFavoriteWordsCall = m_api.getFavoriteWords(request);
        const auto response = co_await getFavoriteWordsCall;
        if (!response.isOk() || !response.data) {
            log(QStringLiteral("获取收藏单词失败: %1").arg(response.statusMessage));
            co_return std::nullopt;
        }
        const Json &body = *response.data;
        if (!body.is_object()) {
            log(QStringLiteral("未知的返回数据类型: %1").arg(typeName(body)));
            co_return std::nullopt;
        }
        if (!passesSuccessTest(body)) {
            log(QStringLiteral("API返回失败状态: %1").arg(reasonOf(body)));
            co_return std::nullopt;
        }
        const auto data = body.find("data");
        if (data == body.end()) {
            log(QStringLiteral("响应中缺少 data 字段: %1").arg(dump(body)));
            co_return std::nullopt;
        }
        if (!data->is_object()) {
            log(QStringLiteral("data 字段格式不正确: %1").arg(typeName(*data)));
            co_return std::nullopt;
        }
        const auto records = data->find("records");
        if (records == data->end() || !records->is_array()) {
            log(QStringLiteral("响应中缺少 records 字段或格式不正确: %1").arg(dump(*data)));
            co_return std::nullopt;
        }
        try {
            FavoriteWordPageResponse result = FavoriteWordPageResponse::fromJson(*data);
            log(QStringLiteral("成功解析收藏单词分页: %1 条, 共 %2").arg(result.records.size()).arg(result.total));
            co_return result;
        } catch (...) {
            log(QStringLiteral("解析收藏单词数据异常: %1").arg(zf::errorText(std::current_exception())));
            co_return std::nullopt;
        }
    } catch (...) {
        log(QStringLiteral("获取收藏单词异常: %1").arg(zf::errorText(std::current_exception())));
        co_return std::nullopt;
    }
}

QCoro::Task<QList<FavoriteWordResponse>> FavoriteWordService::getFavoriteWords(QString wordType)
{
    auto getFavoriteWordsPageCall = getFavoriteWordsPage(std::nullopt, 1, lookupPageSize, std::nullopt, wordType);
    const auto page = co_await getFavoriteWordsPageCall;
    co_return page ? page->records : QList<FavoriteWordResponse>();
}

QCoro::Task<QList<FavoriteCategoryResponse>> FavoriteWordService::getFavoriteCategories(bool forceRefresh,
                                                                                      bool updateWordCounts)
{
    try {
        if (!forceRefresh && !m_favoriteCategories.isEmpty()) {
            log(QStringLiteral("使用缓存的收藏分类: %1").arg(m_favoriteCategories.size()));
            co_return QList<FavoriteCategoryResponse>(m_favoriteCategories);
        }
        auto getFavoriteCategoriesCall = m_api.getFavoriteCategories();
        const auto responseAnswer = co_await whileAlive(this, std::move(getFavoriteCategoriesCall));
        if (!responseAnswer)
            co_return {};
        const auto &response = *responseAnswer;
        if (!response.isOk() || !response.data) {
            log(QStringLiteral("获取收藏分类失败: %1").arg(response.statusMessage));
            co_return QList<FavoriteCategoryResponse>(m_favoriteCategories);
        }
        setCategories({});
        const Json &body = *response.data;
        const Json *list = nullptr;
        if (body.is_array()) {
            list = &body;
        } else if (body.is_object()) {
            if (!passesSuccessTest(body)) {
                log(QStringLiteral("获取分类列表失败: %1").arg(reasonOf(body)));
                co_return QList<FavoriteCategoryResponse>(m_favoriteCategories);
            }
            const auto data = body.find("data");
            if (data == body.end() || !data->is_array()) {
                log(QStringLiteral("返回数据格式不正确: %1").arg(dump(body)));
                co_return QList<FavoriteCategoryResponse>(m_favoriteCategories);
            }
            list = &*data;
        } else {
            log(QStringLiteral("未知的返回数据类型: %1").arg(typeName(body)));
            co_return QList<FavoriteCategoryResponse>(m_favoriteCategories);
        }
        QList<FavoriteCategoryResponse> categories;
        for (const Json &element : *list) {
            if (element.is_object())
                categories.append(FavoriteCategoryResponse::fromJson(element));
        }
        setCategories(std::move(categories));
        if (updateWordCounts) {
            if (!co_await whileAlive(this, _updateCategoryWordCounts()))
                co_return {};
        }
        log(QStringLiteral("成功加载收藏分类: %1").arg(m_favoriteCategories.size()));
        co_return QList<FavoriteCategoryResponse>(m_favoriteCategories);
    } catch (...) {
        log(QStringLiteral("获取收藏分类异常: %1").arg(zf::errorText(std::current_exception())));
        co_return QList<FavoriteCategoryResponse>(m_favoriteCategories);
    }
}

QCoro::Task<void> FavoriteWordService::_updateCategoryWordCounts()
{
    try {
        // Every count at once; the replies are gathered as they come.
        const QList<FavoriteCategoryResponse> categories = m_favoriteCategories;
        auto counts = std::make_shared<QHash<qint64, int>>();
        std::vector<QCoro::Task<void>> tasks;
        for (const FavoriteCategoryResponse &category : categories)
            tasks.push_back(countCategoryWords(this, category.id, counts));
        for (auto &task : tasks) {
            if (!co_await whileAlive(this, std::move(task)))
                co_return;
        }
        QList<FavoriteCategoryResponse> updated;
        for (const FavoriteCategoryResponse &category : m_favoriteCategories)
            updated.append(category.withWordCount(counts->value(category.id, 0)));
        setCategories(std::move(updated));
        log(QStringLiteral("分类单词数量更新完成（并发批量）"));
    } catch (...) {
        log(QStringLiteral("更新分类单词数量异常: %1").arg(zf::errorText(std::current_exception())));
    }
}

void FavoriteWordService::_updateCategoryWordCount(qint64 categoryId, int delta)
{
    for (qsizetype i = 0; i < m_favoriteCategories.size(); ++i) {
        if (m_favoriteCategories[i].id == categoryId) {
            m_favoriteCategories[i] = m_favoriteCategories[i].withWordCount(std::max(0, m_favoriteCategories[i].wordCount + delta));
            emit favoriteCategoriesChanged();
            return;
        }
    }
}

QCoro::Task<std::optional<FavoriteCategoryResponse>>
FavoriteWordService::createFavoriteCategory(QString name, std::optional<QString> description)
{
    try {
        auto createFavoriteCategoryCall = m_api.createFavoriteCategory(CreateFavoriteCategoryRequest{name, description});
        const auto response = co_await createFavoriteCategoryCall;
        if (!response.isOk() || !response.data) {
            log(QStringLiteral("创建收藏分类失败: %1").arg(response.statusMessage));
            co_return std::nullopt;
        }
        const Json &body = *response.data;
        if (!body.is_object()) {
            log(QStringLiteral("未知的返回数据类型: %1").arg(typeName(body)));
            co_return std::nullopt;
        }
        const auto data = body.find("data");
        if (!passesSuccessTest(body) || data == body.end()) {
            log(QStringLiteral("创建收藏分类失败: %1").arg(reasonOf(body)));
            co_return std::nullopt;
        }
        if (!data->is_object()) {
            log(QStringLiteral("创建收藏分类失败: 数据解析错误"));
            co_return std::nullopt;
        }
        FavoriteCategoryResponse category = FavoriteCategoryResponse::fromJson(*data);
        m_favoriteCategories.append(category);
        emit favoriteCategoriesChanged();
        log(QStringLiteral("创建收藏分类成功: %1").arg(category.categoryName));
        co_return category;
    } catch (...) {
        log(QStringLiteral("创建收藏分类异常: %1").arg(zf::errorText(std::current_exception())));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> FavoriteWordService::deleteFavoriteCategory(qint64 categoryId)
{
    try {
        auto deleteFavoriteCategoryCall = m_api.deleteFavoriteCategory(DeleteFavoriteCategoryRequest{categoryId});
        const auto responseAnswer = co_await whileAlive(this, std::move(deleteFavoriteCategoryCall));
        if (!responseAnswer)
            co_return false;
        const auto &response = *responseAnswer;
        if (!response.isOk() || !response.data) {
            log(QStringLiteral("删除收藏分类失败: %1").arg(response.statusMessage));
            co_return false;
        }
        const Json &body = *response.data;
        if (body.is_object()) {
            if (!passesSuccessTest(body)) {
                log(QStringLiteral("删除收藏分类失败: %1").arg(reasonOf(body)));
                co_return false;
            }
        } else if (!body.is_string()) {
            log(QStringLiteral("未知的返回数据类型: %1").arg(typeName(body)));
            co_return false;
        }
        QList<FavoriteCategoryResponse> kept;
        for (const FavoriteCategoryResponse &category : m_favoriteCategories) {
            if (category.id != categoryId)
                kept.append(category);
        }
        setCategories(std::move(kept));
        forgetCategory(categoryId);
        log(QStringLiteral("删除收藏分类成功: %1").arg(categoryId));
        co_return true;
    } catch (...) {
        log(QStringLiteral("删除收藏分类异常: %1").arg(zf::errorText(std::current_exception())));
        co_return false;
    }
}

void FavoriteWordService::noteFavoriteRemoved(const FavoriteWordResponse &record)
{
    const QString key = wordKey(record.wordType, record.wordId);
    setStatus(key, false);
    _favoriteIdCache.remove(key);
    _categoryIdCache.remove(key);
    _updateCategoryWordCount(record.categoryId, -1);
}

void FavoriteWordService::forgetCategory(qint64 categoryId)
{
    for (auto it = _categoryIdCache.begin(); it != _categoryIdCache.end();) {
        if (it.value() == categoryId) {
            _favoriteIdCache.remove(it.key());
            it = _categoryIdCache.erase(it);
        } else {
            ++it;
        }
    }
    clearFavoriteStatusCache();
}
