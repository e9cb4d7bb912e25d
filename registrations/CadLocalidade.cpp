/*
 * Writes one row of the country, state or municipality table and lists the tables that block its
 * deletion. The three public writers differ in table, key and columns; each turns its values into
 * SQL literals and hands them to one shared helper, which picks insert or update from the
 * operation letter. The integrity lists are plain data and read nothing from the database.
 */
#include "registrations/CadLocalidade.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Traduz.h"

namespace {

// A trimmed text as a literal; NULL when empty.
QString texto(const QString& t) {
    // Text made of blanks alone also counts as empty, so it is stored as NULL and not as ''.
    const QString s = t.trimmed();
    return s.isEmpty() ? QStringLiteral("NULL") : TextoSQL(s);
}

// A blank parent code becomes NULL, which leaves a state without a country or a municipality
// without a state.
QString codigoOuNulo(const QString& cd) {
    return cd.trimmed().isEmpty() ? QStringLiteral("NULL") : ListaSQL::Codigo(cd.trimmed());
}

void grava(TvdConnection& conexao, QChar operacao, const QString& tabela, const QString& chave, const QString& codigo,
           const TCamposSQL& campos) {
    TvdQuery q(&conexao);
    const QString cd = ListaSQL::Codigo(codigo.trimmed());
    // The key column is joined to the fields in an insert alone; in an update it is the condition,
    // so a row's code never changes. Any other letter writes nothing and raises nothing.
    if (operacao == QLatin1Char('I'))
        vdCustomSQL.SQLInsert(q, tabela, TCamposSQL{{chave, cd}} + campos);
    else if (operacao == QLatin1Char('A'))
        vdCustomSQL.SQLUpdate(q, tabela, campos, {{chave, cd}});
}

}  // namespace

void GravaPais(TvdConnection& conexao, QChar operacao, const QString& cdPais, const QString& nmPais) {
    grava(conexao, operacao, QStringLiteral("evdPais"), QStringLiteral("cdPais"), cdPais, {{QStringLiteral("nmPais"), texto(nmPais)}});
}

void GravaEstado(TvdConnection& conexao, QChar operacao, const QString& cdUF, const QString& nmUF, const QString& sigla,
                 const QString& cdPais) {
    grava(conexao, operacao, QStringLiteral("evdUF"), QStringLiteral("cdUF"), cdUF,
          {{QStringLiteral("nmUF"), texto(nmUF)}, {QStringLiteral("SIGLA"), texto(sigla)}, {QStringLiteral("cdPais"), codigoOuNulo(cdPais)}});
}

void GravaMunicipio(TvdConnection& conexao, QChar operacao, const QString& cdMunicipio, const QString& nmMunicipio,
                    const QString& cdUF, const QString& cepPadrao) {
    grava(conexao, operacao, QStringLiteral("evdMunicipio"), QStringLiteral("cdMunicipio"), cdMunicipio,
          {{QStringLiteral("nmMunicipio"), texto(nmMunicipio)},
           {QStringLiteral("cdUF"), codigoOuNulo(cdUF)},
           {QStringLiteral("CEPPadrao"), texto(cepPadrao)}});
}

QStringList IntegridadePais() { return {QStringLiteral("evdUF;cdPais;cdPais;") + Traduz(QStringLiteral("Estado"))}; }

QStringList IntegridadeEstado() { return {QStringLiteral("evdMunicipio;cdUF;cdUF;Municípios")}; }

// A municipality is blocked from two tables, while a country or a state is blocked just by the
// level below it.
QStringList IntegridadeMunicipio() {
    return {QStringLiteral("evdEntidade;cdMunicipio;cdMunicipio;Cliente/Fornecedor"),
            QStringLiteral("emrEmpresa;cdMunicipio;cdMunicipio;Localização da Granja")};
}
