#pragma once
// The settings store over PARAMETERS: the site's rows and the shared rows,
// loaded into one map by upper-cased code.
#include <QHash>
#include <QString>

class clsParameters {
public:
    void LoadParameters(const QString &client);
    // The value of a code ("" when absent).
    QString value(const QString &code) const;
    // A "Y"/"N" setting: on exactly when "Y".
    bool flag(const QString &code) const { return value(code) == QStringLiteral("Y"); }
    bool has(const QString &code) const { return values_.contains(code.toUpper()); }
    const QString &client() const { return client_; }

    QString CheckFormat() const { return value(QStringLiteral("CHECKFORMAT")); }
    QString CVFormat() const { return value(QStringLiteral("CVFORMAT")); }

private:
    QHash<QString, QString> values_;
    QString client_;
};
