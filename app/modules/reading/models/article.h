#pragma once

#include <QColor>
#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The article categories in their stored order (the reading history keeps a category by index).
// `all` is no category of an article from the backend: a request for it carries none.
enum class ArticleCategory { all, news, story, culture, life };
// The difficulty levels in their stored order; `all` is no level of an article from the backend.
enum class ArticleDifficulty { all, beginner, intermediate, advanced };

// The enum value's name: "all", "news", ... (cache keys, wire texts).
QString articleCategoryName(ArticleCategory category);
// The text a request carries for the category: none for `all`, else its name.
std::optional<QString> articleCategoryWireText(ArticleCategory category);
// "全部", "新闻", "故事", "文化", "生活".
QString articleCategoryLabel(ArticleCategory category);
QString articleDifficultyName(ArticleDifficulty difficulty);
// "全部", "初级", "中级", "高级".
QString articleDifficultyLabel(ArticleDifficulty difficulty);
// The difficulty tag's colour: grey, green, orange, red.
QColor articleDifficultyColor(ArticleDifficulty difficulty);
// The names of the difficulty badges' colours in the module's palette.
const QStringList &articleDifficultyColorNames();
// A category from its index (0-4); anything else gives `all`.
ArticleCategory articleCategoryAt(int index);

// One article as the reading feature passes it around: from the backend's mapping, the article
// service's local placeholder or the reading history. Immutable once made.
class Article
{
    Q_GADGET
    QML_VALUE_TYPE(article)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString excerpt READ excerpt CONSTANT)
    Q_PROPERTY(QString content READ content CONSTANT)
    Q_PROPERTY(QString titleTranslation READ titleTranslationText CONSTANT)
    Q_PROPERTY(QString contentTranslation READ contentTranslationText CONSTANT)
    Q_PROPERTY(int category READ categoryIndex CONSTANT)
    Q_PROPERTY(int difficulty READ difficultyIndex CONSTANT)
    Q_PROPERTY(QString categoryLabel READ categoryLabel CONSTANT)
    Q_PROPERTY(QString difficultyLabel READ difficultyLabel CONSTANT)
    Q_PROPERTY(QColor difficultyColor READ difficultyColor CONSTANT)
    Q_PROPERTY(int wordCount READ wordCount CONSTANT)
    Q_PROPERTY(QDateTime publishDate READ publishDate CONSTANT)
    Q_PROPERTY(QString timeAgo READ timeAgo CONSTANT)

public:
    struct Fields
    {
        QString id;
        QString title;
        QString excerpt;
        QString content;
        std::optional<QString> titleTranslation;
        std::optional<QString> contentTranslation;
        ArticleCategory category = ArticleCategory::culture;
        ArticleDifficulty difficulty = ArticleDifficulty::beginner;
        int wordCount = 0;
        QDateTime publishDate;
        std::optional<QString> imageUrl;
    };

    Article() = default;
    explicit Article(Fields fields) : m(std::move(fields)) {}

    const QString &id() const { return m.id; }
    const QString &title() const { return m.title; }
    const QString &excerpt() const { return m.excerpt; }
    const QString &content() const { return m.content; }
    const std::optional<QString> &titleTranslation() const { return m.titleTranslation; }
    const std::optional<QString> &contentTranslation() const { return m.contentTranslation; }
    ArticleCategory category() const { return m.category; }
    ArticleDifficulty difficulty() const { return m.difficulty; }
    int wordCount() const { return m.wordCount; }
    const QDateTime &publishDate() const { return m.publishDate; }
    const std::optional<QString> &imageUrl() const { return m.imageUrl; }

    // The age of the publish date against the clock's now: "今天", "昨天", "n天前", "n周前",
    // "n个月前".
    QString timeAgo() const;
    static QString timeAgo(const QDateTime &publishDate, const QDateTime &now);

    QString titleTranslationText() const { return m.titleTranslation.value_or(QString()); }
    QString contentTranslationText() const { return m.contentTranslation.value_or(QString()); }
    int categoryIndex() const { return int(m.category); }
    int difficultyIndex() const { return int(m.difficulty); }
    QString categoryLabel() const { return articleCategoryLabel(m.category); }
    QString difficultyLabel() const { return articleDifficultyLabel(m.difficulty); }
    QColor difficultyColor() const { return articleDifficultyColor(m.difficulty); }

    bool operator==(const Article &other) const { return m.id == other.m.id && m.title == other.m.title; }

private:
    Fields m;
};

Q_DECLARE_METATYPE(Article)
