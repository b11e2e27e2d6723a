#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The kinds of the framed picture view. The position decides the frame: 0-2 a circle, 3-4 a plain
// rectangle, later kinds unclipped with zoom gestures. Each kind has a size value (-1: unbounded).
class ExImageType : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An enumeration")
public:
    enum Kind { SmallAvatar, Avatar, BigAvatar, Thumbnail, Banner, Picture };
    Q_ENUM(Kind)

    static double value(Kind kind);
    // "ExImageType.bigAvatar".
    static QString text(Kind kind);
};

// The framed picture view's decisions: its size, its source, its frame and zoom, the load-state
// sizes, its log lines, and the photo browser opened by a tap without an action of its own.
class ExImageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ExImageType::Kind exType READ exType WRITE setExType NOTIFY exTypeChanged)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY filePathChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    // Optional sizes: undefined or null takes bigAvatar's value.
    Q_PROPERTY(QVariant requestedWidth READ requestedWidth WRITE setRequestedWidth NOTIFY requestedWidthChanged)
    Q_PROPERTY(QVariant requestedHeight READ requestedHeight WRITE setRequestedHeight NOTIFY requestedHeightChanged)
    Q_PROPERTY(double width READ width NOTIFY widthChanged)
    Q_PROPERTY(double height READ height NOTIFY heightChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
    // Changes only with the source.
    Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY sourceChanged)
    Q_PROPERTY(Frame frame READ frame NOTIFY frameChanged)
    // These two follow the frame.
    Q_PROPERTY(bool zoomEnabled READ zoomEnabled NOTIFY frameChanged)
    Q_PROPERTY(bool containFit READ containFit NOTIFY frameChanged)
    Q_PROPERTY(int retries READ retries CONSTANT)
    Q_PROPERTY(int retryDelay READ retryDelay CONSTANT)
    Q_PROPERTY(double cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(double minScale READ minScale CONSTANT)
    Q_PROPERTY(double maxScale READ maxScale CONSTANT)
    Q_PROPERTY(double overshootMin READ overshootMin CONSTANT)
    Q_PROPERTY(double overshootMax READ overshootMax CONSTANT)
    Q_PROPERTY(double inertialSpeed READ inertialSpeed CONSTANT)

public:
    enum Frame { Circle, Rect, Unclipped };
    Q_ENUM(Frame)

    explicit ExImageState(QObject *parent = nullptr) : QObject(parent) {}

    ExImageType::Kind exType() const { return m_type; }
    void setExType(ExImageType::Kind type);
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path);
    QString url() const { return m_url; }
    void setUrl(const QString &url);
    QVariant requestedWidth() const { return m_width; }
    void setRequestedWidth(const QVariant &width);
    QVariant requestedHeight() const { return m_height; }
    void setRequestedHeight(const QVariant &height);

    // -1: unbounded (fills what the parent gives).
    double width() const;
    double height() const;
    QUrl source() const;
    bool showsPlaceholder() const { return m_filePath.isEmpty() && m_url.isEmpty(); }
    Frame frame() const;
    bool zoomEnabled() const { return frame() == Unclipped; }
    bool containFit() const { return frame() == Unclipped; }
    int retries() const { return 3; }
    int retryDelay() const { return 100; }
    double cornerRadius() const { return 60; }
    double minScale() const { return 0.9; }
    double maxScale() const { return 3.0; }
    double overshootMin() const { return 0.7; }
    double overshootMax() const { return 3.5; }
    // How far a released pan of a zoomed picture glides on.
    double inertialSpeed() const { return 100; }

    // The loading ring's side (a fifth of the smaller side) and the failure icon's size (seven
    // tenths of the width).
    Q_INVOKABLE static double progressSize(double width, double height);
    Q_INVOKABLE static double failureIconSize(double width);

    // The line logged at every build.
    QString buildLine() const;
    Q_INVOKABLE void logBuild() const;
    Q_INVOKABLE static void logLoadFailure(const QString &error);

    // Opens the photo browser on this view's address.
    Q_INVOKABLE void openPhotoBrowser() const;

signals:
    void exTypeChanged();
    void filePathChanged();
    void urlChanged();
    void requestedWidthChanged();
    void requestedHeightChanged();
    void widthChanged();
    void heightChanged();
    void sourceChanged();
    void frameChanged();

private:
    // Stores a requested size; `side` reads the size that follows from it.
    void setSize(QVariant &field, const QVariant &value, double (ExImageState::*side)() const,
                 void (ExImageState::*requestedChanged)(), void (ExImageState::*sideChanged)());

    ExImageType::Kind m_type = ExImageType::BigAvatar;
    QString m_filePath;
    QString m_url;
    QVariant m_width;
    QVariant m_height;
};
