// The herd analytics dump: every figure of a farm written as text, one section per figure family,
// so that two builds of the program can be compared on the same farm with diff. A section lives
// in a file of its own under benchmarks/despejo/ and registers itself by name.
#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <map>

class TvdConnection;
class QTextStream;

struct TParametrosDespejo {
    TvdConnection* conexao = nullptr;
    QDate inicio, fim;
    // the farm whose figures are written ("1"), or every farm ("*") where the figure has that view
    QString empresa;
};

using TSecaoDespejo = std::function<void(const TParametrosDespejo&, QTextStream&)>;

std::map<QString, TSecaoDespejo>& SecoesDespejo();

struct TRegistraSecaoDespejo {
    TRegistraSecaoDespejo(const QString& nome, TSecaoDespejo secao) { SecoesDespejo()[nome] = std::move(secao); }
};

// The farm of the dump, or every farm as one (the current farm "0") for "*", put back afterwards.
struct TEmpresaDespejo {
    explicit TEmpresaDespejo(const TParametrosDespejo& p);
    ~TEmpresaDespejo();
    TEmpresaDespejo(const TEmpresaDespejo&) = delete;
    TEmpresaDespejo& operator=(const TEmpresaDespejo&) = delete;

private:
    QString m_antes;
};

// The farm working in 21-day batches from a Monday before any generated farm's history, for the
// groupings by batch (a generated farm works without batches), put back afterwards.
struct TBandasDespejo {
    TBandasDespejo();
    ~TBandasDespejo();
    TBandasDespejo(const TBandasDespejo&) = delete;
    TBandasDespejo& operator=(const TBandasDespejo&) = delete;

private:
    QString m_dias;
    QDate m_base;
};

// One value as the dump writes it: doubles with 9 decimals so a sum taken in another order
// compares equal, dates in ISO form, NULL as "∅".
QString TextoDespejo(const QVariant& valor);
// Every row of a statement, columns joined by tabs, in the statement's order.
void DespejaConsulta(TvdConnection& conexao, const QString& sql, QTextStream& saida);
// Every row of an open query, columns joined by tabs, the rows sorted as text (statements
// without ORDER BY may give their rows in another order when their plan changes).
class TvdQuery;
void DespejaQueryOrdenada(TvdQuery& query, QTextStream& saida);
