#include "account/oauthproviders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The sign-in table as oauth.ini files make it: which servers sign in in
// the browser, with which app, and what a broken entry says on standard
// error. The build under test has no built-in client ids.
class TestOAuthProviders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void table_data();
    void table();
    void mailboxScope();
};

void TestOAuthProviders::table_data()
{
    QTest::addColumn<QByteArray>("dataIni");   // the data folder's oauth.ini
    QTest::addColumn<QByteArray>("systemIni"); // $XDG_CONFIG_DIRS/Quillon/oauth.ini
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("signsInWith"); // name, client id, token endpoint
    QTest::addColumn<QString>("problems");

    const QByteArray corp = "[Corp]\nhosts = mail.corp.example, SMTP2.corp.example\n"
                            "authorization = https://login.corp.example/authorize\n"
                            "token = https://login.corp.example/token\n"
                            "client_id = corp-app\nscope = smtp offline_access\n";
    QTest::newRow("no file: no built-in client id, passwords everywhere")
        << QByteArray() << QByteArray() << "smtp.office365.com" << "" << "";
    QTest::newRow("an organisation's own Microsoft app: its client id is enough")
        << QByteArray("[microsoft]\nclient_id = org-app\n") << QByteArray()
        << "SMTP.Office365.com"
        << "microsoft org-app https://login.microsoftonline.com/common/oauth2/v2.0/token" << "";
    QTest::newRow("a provider of its own, any host named")
        << corp << QByteArray() << "smtp2.corp.example"
        << "Corp corp-app https://login.corp.example/token" << "";
    QTest::newRow("the data folder's file first")
        << QByteArray(corp).replace("corp-app", "mine") << corp << "mail.corp.example"
        << "Corp mine https://login.corp.example/token" << "";
    QTest::newRow("http on loopback will do")
        << QByteArray(corp).replace("https://login.corp.example", "http://127.0.0.1:8080")
        << QByteArray() << "mail.corp.example" << "Corp corp-app http://127.0.0.1:8080/token"
        << "";
    QTest::newRow("http elsewhere: ignored, and the next file's entry serves")
        << QByteArray(corp).replace("token = https", "token = http") << corp
        << "mail.corp.example" << "Corp corp-app https://login.corp.example/token"
        << "data/oauth.ini: [Corp] is ignored: token must be https";
    QTest::newRow("a broken entry leaves the others")
        << QByteArray("[Half]\nhosts = half.example\nscope = smtp\n") + corp << QByteArray()
        << "mail.corp.example" << "Corp corp-app https://login.corp.example/token"
        << "data/oauth.ini: [Half] is ignored: no client_id";
    QTest::newRow("no hosts")
        << QByteArray(corp).replace("hosts = mail.corp.example, SMTP2.corp.example\n", "")
        << QByteArray() << "mail.corp.example" << ""
        << "data/oauth.ini: [Corp] is ignored: no hosts";
    QTest::newRow("an address with a password in it")
        << QByteArray(corp).replace("https://login", "https://joe:secret@login") << QByteArray()
        << "mail.corp.example" << ""
        << "data/oauth.ini: [Corp] is ignored: authorization is not a web address";
}

void TestOAuthProviders::table()
{
    QFETCH(QByteArray, dataIni);
    QFETCH(QByteArray, systemIni);
    QFETCH(QString, host);
    QFETCH(QString, signsInWith);
    QFETCH(QString, problems);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    QDir(dir.path()).mkpath(QStringLiteral("xdg/Quillon"));
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        QVERIFY(bytes.isEmpty() || (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()));
    };
    write(QStringLiteral("data/oauth.ini"), dataIni);
    write(QStringLiteral("xdg/Quillon/oauth.ini"), systemIni);
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.filePath(QStringLiteral("xdg"))));

    QStringList said;
    const QList<OAuthProvider> table =
        oauthproviders::load(oauthproviders::iniFiles(dir.filePath(QStringLiteral("data"))), said);
    const std::optional<OAuthProvider> p = oauthproviders::forHost(table, host);
    const QString found =
        p ? QStringList{p->name, p->clientId, p->token.toString()}.join(u' ') : QString();
    QCOMPARE(found, signsInWith);
    QCOMPARE(said.join(u'\n').remove(dir.path() + u'/'), problems);
}

// Reading delivery reports widens Microsoft's scope to IMAP, once; Google's
// covers the mailbox already.
void TestOAuthProviders::mailboxScope()
{
    const QList<OAuthProvider> table{
        {QStringLiteral("Microsoft"), {QStringLiteral("smtp.office365.com")},
         QUrl(QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/authorize")),
         QUrl(QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/token")),
         QStringLiteral("id"), {}, QStringLiteral("https://outlook.office.com/SMTP.Send offline_access")},
        {QStringLiteral("Google"), {QStringLiteral("smtp.gmail.com")},
         QUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth")),
         QUrl(QStringLiteral("https://oauth2.googleapis.com/token")), QStringLiteral("id"), {},
         QStringLiteral("https://mail.google.com/")},
    };
    const QList<OAuthProvider> widened = oauthproviders::withMailbox(oauthproviders::withMailbox(table));
    QCOMPARE(widened[0].scope, QStringLiteral("https://outlook.office.com/SMTP.Send offline_access "
                                              "https://outlook.office.com/IMAP.AccessAsUser.All"));
    QCOMPARE(widened[1].scope, table[1].scope);
}

QTEST_GUILESS_MAIN(TestOAuthProviders)
#include "tst_oauthproviders.moc"
