#pragma once
// A report mailed to the maker through the support account: the body with the optional
// serial and farm lines, sent only with an internet connection; failures stay silent.
#include <QString>
#include <QStringList>
#include <functional>

struct TDadosEmailRelatorio {
    QString serie;    // the installation's serial number
    QString granja;   // farm name
    QString sistema;  // program title
    QString usuario;  // user code
};

QStringList CorpoEmailRelatorio(const QStringList& linhas, bool comGranja, bool comSerie, const TDadosEmailRelatorio& dados);
QString AssuntoEmailRelatorio(const QString& assunto, bool comSerie, const QString& serie);

// False when nothing was sent (no connection, or the server refused). The sender may be
// replaced (tests); by default the support account of TvdEmail sends it.
using TEnviaEmailSuporte = std::function<bool(const QString& destinatario, const QString& assunto, const QStringList& corpo)>;
bool EnviaEmailRelatorio(const QString& destinatario, const QString& assunto, const QStringList& linhas, bool comGranja,
                         bool comSerie, const TDadosEmailRelatorio& dados, const std::function<bool()>& conectado = {},
                         const TEnviaEmailSuporte& envia = {});
