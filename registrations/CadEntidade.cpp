/*
 * Saves an entity in up to three writes on the same row and lists the tables that may refer to it.
 * The first write inserts or rewrites the general fields, the second stores the observation if
 * there is one, and the third sets the active mark. The later two find the row by its code, so
 * they depend on the first having run, and all three belong in one transaction to avoid a
 * half-saved entity.
 */
#include "registrations/CadEntidade.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/sql/vdCustomSQL.h"

namespace {
// Trimmed; an empty text is stored as an empty string.
QString texto(const QString& t) { return TextoSQL(t.trimmed()); }
}  // namespace

// Blank texts are stored as empty strings, but a blank cdMunicipio becomes NULL because it is a
// code and an empty one would refer to nothing. The person type goes out as a bare 2 or 1, without
// quotes. An operation other than 'I' or 'A' returns before the observation and the mark are
// touched.
void GravaEntidade(TvdConnection& conexao, QChar operacao, const QString& cdEntidade, const TEntidade& e) {
    const QString cd = ListaSQL::Codigo(cdEntidade.trimmed());
    const TCamposSQL campos{
        {QStringLiteral("nmEntidade"), texto(e.nmEntidade)},
        {QStringLiteral("nmFantasia"), texto(e.nmFantasia)},
        {QStringLiteral("Endereco"), texto(e.endereco)},
        {QStringLiteral("Bairro"), texto(e.bairro)},
        {QStringLiteral("Complemento"), texto(e.complemento)},
        {QStringLiteral("cdMunicipio"), e.cdMunicipio.trimmed().isEmpty() ? QStringLiteral("NULL") : ListaSQL::Codigo(e.cdMunicipio.trimmed())},
        {QStringLiteral("Cep"), texto(e.cep)},
        {QStringLiteral("CaixaPostal"), texto(e.caixaPostal)},
        {QStringLiteral("flTipoPessoa"), e.juridica ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("CgcCpf"), texto(e.cgcCpf)},
        {QStringLiteral("InscEstadual"), texto(e.inscEstadual)},
        {QStringLiteral("FoneComercial"), texto(e.foneComercial)},
        {QStringLiteral("FoneCelular"), texto(e.foneCelular)},
        {QStringLiteral("FoneResidencial"), texto(e.foneResidencial)},
        {QStringLiteral("Fax"), texto(e.fax)},
        {QStringLiteral("Email"), texto(e.email)},
        {QStringLiteral("HomePage"), texto(e.homePage)}};
    TvdQuery q(&conexao);
    if (operacao == QLatin1Char('I'))
        vdCustomSQL.SQLInsert(q, QStringLiteral("evdEntidade"), TCamposSQL{{QStringLiteral("cdEntidade"), cd}} + campos);
    else if (operacao == QLatin1Char('A'))
        vdCustomSQL.SQLUpdate(q, QStringLiteral("evdEntidade"), campos, {{QStringLiteral("cdEntidade"), cd}});
    else
        return;
    // An empty memo leaves the stored observation as it was.
    if (!e.observacao.trimmed().isEmpty())
        vdCustomSQL.SQLUpdate(q, QStringLiteral("evdEntidade"), {{QStringLiteral("Observacao"), TextoSQL(e.observacao)}},
                              {{QStringLiteral("cdEntidade"), cd}});
    // A new entity starts as 'A' even when e.inativa is set; only a rewrite can store 'I', and a
    // rewrite with inativa false makes the entity active again.
    const bool inativa = operacao == QLatin1Char('A') && e.inativa;
    vdCustomSQL.SQLUpdate(q, QStringLiteral("evdEntidade"),
                          {{QStringLiteral("flSituacao"), TextoSQL(inativa ? QStringLiteral("I") : QStringLiteral("A"))}},
                          {{QStringLiteral("cdEntidade"), cd}});
}

// Each entry reads table;column;key;description. A new table that stores cdEntidade needs an entry
// here, or its records will not be among those that hold back a deletion.
QStringList IntegridadeEntidade() {
    return {QStringLiteral("emrMatriz;cdEntidade;cdEntidade;Matriz"),
            QStringLiteral("emrReprodutor;cdEntidade;cdEntidade;Reprodutor"),
            QStringLiteral("emrVenda;cdEntidade;cdEntidade;Venda de Matriz ou Reprodutor"),
            QStringLiteral("evdNota;cdEntidade;cdEntidade;Compra de Matriz ou Reprodutor"),
            QStringLiteral("emrMovAnimais;cdEntidade;cdEntidade;Compra ou Venda de Animais"),
            QStringLiteral("evdMovFinanceira;cdEntidade;cdEntidade;Lançamentos Financeiros"),
            QStringLiteral("efabLancamentoIngrediente;cdEntidade;cdEntidade;Compra ou Venda de Ingredientes"),
            QStringLiteral("efabLancamentoRacao;cdEntidade;cdEntidade;Compra ou Venda de Ração"),
            QStringLiteral("efabLancamentoNucleo;cdEntidade;cdEntidade;Compra ou Venda de Ração")};
}
