/*
 * Turns query results into tab-separated text that can be compared between runs, and keeps the
 * table of named sections. Both row writers pass each value through one formatter; one keeps the
 * query's order, the other sorts. The two guard types change application-wide settings for their
 * lifetime and put them back on destruction, even when a section throws.
 */
#include "benchmarks/despejo/SecoesDespejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <QVariant>

std::map<QString, TSecaoDespejo>& SecoesDespejo() {
    // Built on the first call, so static objects in other files can use it whatever their
    // initialization order; iteration follows the names.
    static std::map<QString, TSecaoDespejo> secoes;
    return secoes;
}

QString TextoDespejo(const QVariant& valor) {
    // Keeps NULL apart from an empty string.
    if (valor.isNull()) return QStringLiteral("∅");
    switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            // Fixed decimals: 1.25 gives 1.250000000.
            return QString::number(valor.toDouble(), 'f', 9);
        case QMetaType::QDate:
            return valor.toDate().toString(Qt::ISODate);
        case QMetaType::QDateTime:
            return valor.toDateTime().toString(Qt::ISODate);
        default:
            return valor.toString().trimmed();
    }
}

// Rows keep the order of the SQL, so the caller supplies the ORDER BY.
void DespejaConsulta(TvdConnection& conexao, const QString& sql, QTextStream& saida) {
    QSqlQuery q = conexao.Executa(sql);
    const QSqlRecord r = q.record();
    QStringList nomes;
    for (int i = 0; i < r.count(); ++i) nomes << r.fieldName(i);
    saida << nomes.join(QLatin1Char('\t')) << '\n';
    while (q.next()) {
        QStringList linha;
        for (int i = 0; i < r.count(); ++i) linha << TextoDespejo(q.value(i));
        saida << linha.join(QLatin1Char('\t')) << '\n';
    }
}

void DespejaQueryOrdenada(TvdQuery& query, QTextStream& saida) {
    const int colunas = query.FieldCount();
    QStringList nomes;
    for (int i = 0; i < colunas; ++i) nomes << query.Fields(i).FieldName();
    saida << nomes.join(QLatin1Char('\t')) << '\n';
    QStringList linhas;
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList linha;
        for (int i = 0; i < colunas; ++i) linha << TextoDespejo(query.Fields(i).Value());
        linhas << linha.join(QLatin1Char('\t'));
    }
    // Sorts whole lines as text, so 10 comes before 2; the header is already written.
    linhas.sort();
    for (const QString& l : linhas) saida << l << '\n';
}

TEmpresaDespejo::TEmpresaDespejo(const TParametrosDespejo& p) : m_antes(vdAplicacao.GetEmpresa()) {
    // Any other value leaves the current company in place.
    if (p.empresa == QLatin1String("*")) vdAplicacao.SetEmpresa(QStringLiteral("0"));
}

TEmpresaDespejo::~TEmpresaDespejo() { vdAplicacao.SetEmpresa(m_antes); }

TBandasDespejo::TBandasDespejo() : m_dias(ContextoGranja.nuDiasBanda), m_base(ContextoGranja.daBaseBanda) {
    ContextoGranja.nuDiasBanda = QStringLiteral("21");
    ContextoGranja.daBaseBanda = QDate(2018, 1, 1);
}

TBandasDespejo::~TBandasDespejo() {
    ContextoGranja.nuDiasBanda = m_dias;
    ContextoGranja.daBaseBanda = m_base;
}
