#pragma once

#include <QObject>
#include <QPointer>

// The per-user study settings that the learning views read. Whoever holds those settings
// registers an implementation in the service container (and emits `changed` when one of them
// changes); while none is registered, or when reading one fails, every reader takes the
// defaults below, so the views show their morphology and pronunciation-sharing sections.
class LearningStudySettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~LearningStudySettings() override = default;

    virtual bool isMorphologyAnalysisEnabled() const = 0;
    virtual bool isPronunciationSharingEnabled() const = 0;
    // The word-detail stage of progressive learning starts every word with its translation hidden.
    virtual bool isProgressivePreviewTranslationHidden() const { return defaultProgressivePreviewTranslationHidden; }
    // A flash-card session offers its pass over the not-mastered cards.
    virtual bool isFlashcardWrongWordsReviewEnabled() const { return defaultFlashcardWrongWordsReviewEnabled; }
    // The follow-reading card under a word is offered.
    virtual bool isFollowReadingEnabled() const { return defaultFollowReadingEnabled; }

    static constexpr bool defaultMorphologyAnalysisEnabled = true;
    static constexpr bool defaultPronunciationSharingEnabled = true;
    static constexpr bool defaultProgressivePreviewTranslationHidden = false;
    static constexpr bool defaultFlashcardWrongWordsReviewEnabled = true;
    static constexpr bool defaultFollowReadingEnabled = true;

    // The registered settings, or null.
    static LearningStudySettings *registered();
    // The setting of `settings` (the registered ones when null is not given), or its default
    // when there are none or reading fails.
    static bool morphologyAnalysisEnabled(const LearningStudySettings *settings);
    static bool pronunciationSharingEnabled(const LearningStudySettings *settings);
    static bool morphologyAnalysisEnabled() { return morphologyAnalysisEnabled(registered()); }
    static bool pronunciationSharingEnabled() { return pronunciationSharingEnabled(registered()); }
    static bool progressivePreviewTranslationHidden(const LearningStudySettings *settings);
    static bool progressivePreviewTranslationHidden() { return progressivePreviewTranslationHidden(registered()); }
    static bool flashcardWrongWordsReviewEnabled(const LearningStudySettings *settings);
    static bool flashcardWrongWordsReviewEnabled() { return flashcardWrongWordsReviewEnabled(registered()); }
    static bool followReadingEnabled(const LearningStudySettings *settings);
    static bool followReadingEnabled() { return followReadingEnabled(registered()); }

signals:
    void changed();
};

// Settings held in memory, for tests and for a host that keeps them elsewhere.
class FixedLearningStudySettings : public LearningStudySettings
{
    Q_OBJECT

public:
    explicit FixedLearningStudySettings(bool morphology = true, bool sharing = true, QObject *parent = nullptr,
                                        bool flashcardWrongWordsReview = true)
        : LearningStudySettings(parent), m_morphology(morphology), m_sharing(sharing),
          m_flashcardWrongWordsReview(flashcardWrongWordsReview)
    {
    }

    bool isMorphologyAnalysisEnabled() const override { return m_morphology; }
    bool isPronunciationSharingEnabled() const override { return m_sharing; }
    bool isProgressivePreviewTranslationHidden() const override { return m_previewTranslationHidden; }
    void setMorphologyAnalysisEnabled(bool value);
    void setPronunciationSharingEnabled(bool value);
    void setProgressivePreviewTranslationHidden(bool value);
    bool isFlashcardWrongWordsReviewEnabled() const override { return m_flashcardWrongWordsReview; }
    void setFlashcardWrongWordsReviewEnabled(bool value);
    bool isFollowReadingEnabled() const override { return m_followReading; }
    void setFollowReadingEnabled(bool value);

private:
    bool m_morphology;
    bool m_sharing;
    bool m_previewTranslationHidden = defaultProgressivePreviewTranslationHidden;
    bool m_flashcardWrongWordsReview;
    bool m_followReading = defaultFollowReadingEnabled;
};
