// Conventions shared by every herd builder: the farm condition, checked codes,
// translated texts and the open/execute steps.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/ContextoGranja.h"

#include <QRegularExpression>

TmrSQLFirebird mrSQLFirebird;

static qint64 codigoEmpresa() {
    bool ok = false;
    const qint64 n = vdAplicacao.GetEmpresa().trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Granja não definida: \"%1\".").arg(vdAplicacao.GetEmpresa()));
    return n;
}

bool TmrCustomSQL::Consolidado() { return codigoEmpresa() == 0; }

QString TmrCustomSQL::FiltroEmpresa() {
    const qint64 n = codigoEmpresa();
    return n == 0 ? QStringLiteral("CDEMPRESA >=0") : QStringLiteral("CDEMPRESA =") + QString::number(n);
}

QString TmrCustomSQL::CodigoSQL(const QString& codigo) {
    const QString c = codigo.trimmed();
    if (c.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return QStringLiteral("NULL");
    bool ok = false;
    const qint64 n = c.toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Código inválido: \"%1\".").arg(codigo));
    return QString::number(n);
}

QString TmrCustomSQL::ListaCodigosSQL(const QString& lista) {
    QStringList r;
    for (const QString& c : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) r << CodigoSQL(c);
    if (r.isEmpty()) throw EvdErro(QStringLiteral("Lista de códigos vazia."));
    return r.join(QLatin1Char(','));
}

bool TmrCustomSQL::DataInformada(const QDate& data) { return data.isValid() && data > QDate(1899, 12, 30); }

QString TmrCustomSQL::TextoTraduzido(const QString& texto) const {
    QString t = Traduz(texto);
    const int e = t.indexOf(QLatin1Char('&'));
    if (e >= 0) t.remove(e, 1);
    return getFormatedString(t);
}

QString TmrCustomSQL::ComoTexto(const QString& expressao, int tamanho) {
    return QStringLiteral("CAST(") + expressao + QStringLiteral(" AS VARCHAR(") + QString::number(tamanho) + QStringLiteral("))");
}

QString TmrCustomSQL::RetornaNomeFase(int fase, bool traduz) {
    QString nome;
    switch (fase) {
    case 0: nome = QStringLiteral("Plantel Reprodutivo"); break;
    case 1: nome = QStringLiteral("Reprodução"); break;
    case 2: nome = QStringLiteral("Maternidade"); break;
    case 3: nome = QStringLiteral("Pré-Creche"); break;
    case 5: nome = QStringLiteral("Recria"); break;
    case 6: nome = QStringLiteral("Terminação"); break;
    case 8: nome = QStringLiteral("Avaliação"); break;
    case 9: nome = ContextoGranja.TermoHospital(); break;
    default: nome = QStringLiteral("Creche");
    }
    return traduz ? Traduz(nome) : nome;
}

void TmrCustomSQL::AbreTexto(TvdQuery& query, const QStringList& linhas) {
    query.Close();
    query.SQL() = linhas;
    query.Open();
}

void TmrCustomSQL::ExecutaTexto(TvdQuery& query, const QStringList& linhas) {
    query.Close();
    query.SQL() = linhas;
    query.ExecSQL();
}
