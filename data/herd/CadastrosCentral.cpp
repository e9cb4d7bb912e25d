/*
 * Loads a semicolon-separated text file of master records into the farm database. Importa decodes
 * the file and walks it section by section: leSecao empties the shared work table and fills it
 * with the section's lines as Campo1, Campo2 and so on, then executaSecao picks, by the section's
 * normalized heading, the routine that moves those columns into the target tables. The work table
 * holds one section at a time, so each must be moved before the next is read. m_linha is the
 * reading position shared by Importa and leSecao. The sections run inside one transaction scope,
 * and the input file is removed only after the commit.
 */
#include "data/herd/CadastrosCentral.h"

#include "core/db/ConexaoValores.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/util/SenhaUsuario.h"
#include "core/util/Win1252.h"
#include "data/herd/mrCustomSQL.h"

#include <QFile>

namespace {

// Logical name only: RetornaTabelaTemp turns it into the table name that the SQL here uses. The
// two are not interchangeable as arguments; executaSecao passes the logical one in a single call.
const QString kTabelaLogica = QStringLiteral("tblAUX");
// Highest CampoN an insert may name; leSecao refuses a section whose first line has more values,
// before it builds the insert.
constexpr int kMaximoColunas = 30;
// Counted in QString characters after decoding: a value of 100 passes, one of 101 stops the
// import.
constexpr int kTamanhoValor = 100;

// TB2 is the alias mescla gives the work table, so these expressions are valid only in a statement
// that uses that alias: campo(3) is TB2.Campo3.
QString campo(int n) { return QStringLiteral("TB2.Campo") + QString::number(n); }

// "IIF(trim(x) = '', NULL, x)": a value of blanks only is no value either.
QString nuloSeVazio(const QString& x) { return QStringLiteral("IIF(TRIM(") + x + QStringLiteral(") = '', NULL, ") + x + QLatin1Char(')'); }

// Rows of the target whose key is the line's key get the listed columns, the others are inserted.
void mescla(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela, const QString& destino, const QString& chave,
            const QList<QPair<QString, QString>>& pares) {
    // The pairs become two parallel lists in which position alone ties a target column to its
    // source expression.
    QStringList principal, secundaria;
    for (const auto& p : pares) {
        principal << p.first;
        secundaria << p.second;
    }
    // The key is matched against Campo1 cast to an integer, whatever the section, so the record's
    // code must be the first value of each line.
    sql.updateOuInsertComInner(query, destino + QStringLiteral(" TB1"), principal, secundaria, QStringLiteral("TB1.") + chave,
                               sql.GetSQLIntCast(campo(1)), ExigeIdentificadorSQL(tabela) + QStringLiteral(" TB2"));
}

void executa(TvdQuery& query, const QStringList& linhas) {
    // The same query object serves one step after another, so an earlier result is closed before
    // its text is replaced.
    query.Close();
    query.SQL() = linhas;
    query.ExecSQL();
}

// Leaves the result open: the caller reads what it needs and closes the query.
void abre(TvdQuery& query, const QStringList& linhas) {
    query.Close();
    query.SQL() = linhas;
    query.Open();
}

bool mesmoNome(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

QString ArquivoCadastrosCentral() { return Pastas::ArquivoDados(QStringLiteral("Mirel_CADASTROS.txt")); }

// Accented and plain spellings lead to one name, so "[RAÇÃO]" gives "[RACAO]" and executaSecao
// needs a single test for both. The comparison is exact, including case and blanks. An unknown
// heading gives an empty string, which leSecao and executaSecao both take as a section to read
// past without importing.
QString SecaoCadastroCentral(const QString& cabecalho) {
    static const QList<QPair<QString, QString>> kCabecalhos{
        {QStringLiteral("[RACAO]"), QStringLiteral("[RACAO]")},
        {QStringLiteral("[RAÇÃO]"), QStringLiteral("[RACAO]")},
        {QStringLiteral("[VACINA]"), QStringLiteral("[VACINA]")},
        {QStringLiteral("[CAUSA]"), QStringLiteral("[CAUSA]")},
        {QStringLiteral("[CAUSA OCORRENCIA]"), QStringLiteral("[CAUSA OCORRENCIA]")},
        {QStringLiteral("[CAUSA OCORRÊNCIA]"), QStringLiteral("[CAUSA OCORRENCIA]")},
        {QStringLiteral("[RACA]"), QStringLiteral("[RACA]")},
        {QStringLiteral("[RAÇA]"), QStringLiteral("[RACA]")},
        {QStringLiteral("[RECEITA DESPESA]"), QStringLiteral("[RECEITA DESPESA]")},
        {QStringLiteral("[RECEITA DESPESA RATEIO]"), QStringLiteral("[RECEITA DESPESA RATEIO]")},
        {QStringLiteral("[MATERIAL]"), QStringLiteral("[MATERIAL]")},
        {QStringLiteral("[UF]"), QStringLiteral("[UF]")},
        {QStringLiteral("[MUNICIPIO]"), QStringLiteral("[MUNICIPIO]")},
        {QStringLiteral("[ENTIDADE]"), QStringLiteral("[ENTIDADE]")},
        {QStringLiteral("[CRUZAMENTO]"), QStringLiteral("[CRUZAMENTO]")},
        {QStringLiteral("[USUARIO]"), QStringLiteral("[USUARIO]")},
        {QStringLiteral("[CONTAS ULMBROOK]"), QStringLiteral("[CONTAS ULMBROOK]")},
    };
    for (const auto& c : kCabecalhos)
        if (c.first == cabecalho) return c.second;
    return {};
}

// Gives as many values as the line has semicolons: "1;Milho;;" yields "1", "Milho" and an empty
// optional. leSecao relies on this when it compares a line with the section's column count. Empty
// text becomes no value, but a text of blanks stays a value.
std::optional<std::vector<std::optional<QString>>> ValoresLinhaCadastro(const QString& linha) {
    const qsizetype ultimo = linha.lastIndexOf(QLatin1Char(';'));
    // No ";" at all is told apart from a line whose values are empty: ";" returns a list with one
    // empty optional.
    if (ultimo < 0) return std::nullopt;
    std::vector<std::optional<QString>> valores;
    // the text after the last ";" is no value
    for (const QString& v : linha.left(ultimo).split(QLatin1Char(';')))
        valores.push_back(v.isEmpty() ? std::nullopt : std::optional<QString>(v));
    return valores;
}

// ---- the merges ------------------------------------------------------------------------------

namespace ImportacaoCentral {

// Meant to run before the merge of the same table. Rows with flIntegradora 'S' are switched to
// 'I', then the merge writes flSituacao for the records the file carries, so those absent from the
// file stay inactive. Rows without that mark are not touched.
void InativaRegistrosIntegradora(TmrCustomSQL&, TvdQuery& query, const QString& tabela) {
    executa(query, {QStringLiteral("UPDATE ") + ExigeIdentificadorSQL(tabela) + QStringLiteral(" SET flSituacao = 'I' WHERE flIntegradora = 'S'")});
}

void ImportaVacinas(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela) {
    // Source columns go by position, so a new value in the middle of the file's line shifts the
    // numbers after it. Campo14 brings back the status that the inactivation has just overwritten.
    mescla(sql, query, tabela, QStringLiteral("emrVacina"), QStringLiteral("cdVacina"),
           {{QStringLiteral("cdVacina"), campo(1)}, {QStringLiteral("nmVacina"), campo(2)}, {QStringLiteral("flTipo"), campo(3)},
            {QStringLiteral("unidadeConsumo"), campo(4)}, {QStringLiteral("unidadeCompra"), campo(5)},
            {QStringLiteral("relacaoUnidade"), campo(6)}, {QStringLiteral("flReproducao"), campo(7)},
            {QStringLiteral("flMaternidade"), campo(8)}, {QStringLiteral("flPreCreche"), campo(9)}, {QStringLiteral("flCreche"), campo(10)},
            {QStringLiteral("flRecria"), campo(11)}, {QStringLiteral("flTerminacao"), campo(12)},
            {QStringLiteral("flIntegradora"), campo(13)}, {QStringLiteral("flSituacao"), campo(14)},
            {QStringLiteral("nuDiasCarencia"), campo(15)}, {QStringLiteral("flMaternidadeTipoVacina"), campo(16)}});
}

void ImportaMateriais(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela) {
    // The file supplies no cdConta; a newly inserted material gets one from
    // AjustaContaMateriaisIntegradora, if at all.
    mescla(sql, query, tabela, QStringLiteral("emrMaterial"), QStringLiteral("cdMaterial"),
           {{QStringLiteral("cdMaterial"), campo(1)}, {QStringLiteral("nmMaterial"), campo(2)}, {QStringLiteral("flReproducao"), campo(3)},
            {QStringLiteral("flMaternidade"), campo(4)}, {QStringLiteral("flPreCreche"), campo(5)}, {QStringLiteral("flCreche"), campo(6)},
            {QStringLiteral("flRecria"), campo(7)}, {QStringLiteral("flTerminacao"), campo(8)},
            {QStringLiteral("flIntegradora"), campo(9)}, {QStringLiteral("flSituacao"), campo(10)}});
}

void AjustaContaMateriaisIntegradora(TvdQuery& query, const QString& nmIntegradora) {
    // For other names the materials keep a NULL account. The function has to follow
    // ImportaMateriais, or the materials just inserted would miss the update at the end.
    if (!mesmoNome(nmIntegradora, "Pollenta") && !mesmoNome(nmIntegradora, "Quenda") && !mesmoNome(nmIntegradora, "Orvisto")) return;
    // COUNT returns one row even when nothing matches, so the field can be read without an Eof
    // test. An account 99 already there is kept as it is, which lets the import be repeated.
    abre(query, {QStringLiteral("SELECT COUNT(cdConta) FROM evdConta WHERE cdConta = 99")});
    const bool existe = query.Fields(0).AsInteger() > 0;
    query.Close();
    if (!existe)
        executa(query, {QStringLiteral("INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao, flIntegradora)"),
                        QStringLiteral("VALUES (99, 99, 'Compra de Materiais', 5, 'S', 'S')")});
    // Fills gaps only: an account already chosen for a material stays. The condition does not look
    // at flIntegradora, so the farm's own materials without an account get 99 as well.
    executa(query, {QStringLiteral("UPDATE emrMaterial"), QStringLiteral("SET cdConta = 99"), QStringLiteral("WHERE cdConta IS NULL")});
}

void ImportaCausas(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela) {
    // A line with no eleventh value makes the cause active ('A'). No inactivation precedes this
    // merge, so causes missing from the file keep the status they had.
    mescla(sql, query, tabela, QStringLiteral("emrCausa"), QStringLiteral("cdCausa"),
           {{QStringLiteral("cdCausa"), campo(1)}, {QStringLiteral("nmCausa"), campo(2)}, {QStringLiteral("flMatriz"), campo(3)},
            {QStringLiteral("flReprodutor"), campo(4)}, {QStringLiteral("flLeitao"), campo(5)}, {QStringLiteral("flTerminado"), campo(6)},
            {QStringLiteral("flIntegradora"), campo(7)}, {QStringLiteral("flDescarteProblemaReprodutivo"), campo(8)},
            {QStringLiteral("flLeitaoLactante"), campo(9)}, {QStringLiteral("flMarra"), campo(10)},
            {QStringLiteral("flSituacao"), QStringLiteral("IIF(") + campo(11) + QStringLiteral(" IS NOT NULL, ") + campo(11) + QStringLiteral(", 'A')")}});
}

void ImportaCausasOcorrencia(TvdQuery& query, const QString& tabela) {
    // A full replacement, not a merge: links that the file does not repeat are gone afterwards,
    // and a section without lines leaves the table empty.
    executa(query, {QStringLiteral("DELETE FROM emrCausaOcorrencia")});
    executa(query, {QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia)"),
                    QStringLiteral("SELECT Campo1, Campo2, Campo3"), QStringLiteral("FROM ") + ExigeIdentificadorSQL(tabela)});
}

void ImportaRacas(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela, const QString& nmIntegradora) {
    QList<QPair<QString, QString>> pares{{QStringLiteral("cdRaca"), campo(1)},
                                         {QStringLiteral("nmRaca"), campo(2)},
                                         {QStringLiteral("flIntegradora"), campo(3)},
                                         {QStringLiteral("flSituacao"), campo(4)}};
    // For the other names a fifth value in the file is ignored and the merge leaves Letra out.
    if (mesmoNome(nmIntegradora, "Orvisto")) pares << qMakePair(QStringLiteral("Letra"), campo(5));
    mescla(sql, query, tabela, QStringLiteral("emrRaca"), QStringLiteral("cdRaca"), pares);
}

void ImportaContas(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela) {
    mescla(sql, query, tabela, QStringLiteral("evdConta"), QStringLiteral("cdConta"),
           {{QStringLiteral("cdConta"), campo(1)}, {QStringLiteral("nuConta"), campo(2)}, {QStringLiteral("nmConta"), campo(3)},
            {QStringLiteral("cdGrupoConta"), campo(4)}, {QStringLiteral("flOperacao"), campo(5)}, {QStringLiteral("flIntegradora"), campo(6)}});
}

void ImportaRateioContas(TvdQuery& query, const QString& tabela) {
    // The join has no condition between X and E, so each account is repeated for each company with
    // a code above 0: 10 accounts and 3 companies give 30 rows. An account that already has a row
    // here, for whichever company, is left out, so existing shares are not overwritten. Campo2 is
    // not used.
    executa(query, {QStringLiteral("INSERT INTO emrContaRateioFase (cdConta, cdEmpresa, rateioReproducao, rateioMaternidade,"),
                    QStringLiteral("  rateioPreCreche, rateioCreche, rateioRecria, rateioTerminacao)"),
                    QStringLiteral("SELECT CAST(X.Campo1 AS INTEGER), E.cdEmpresa, X.Campo3, X.Campo4, X.Campo5, X.Campo6, X.Campo7, X.Campo8"),
                    QStringLiteral("FROM ") + ExigeIdentificadorSQL(tabela) + QStringLiteral(" AS X, emrEmpresa AS E"),
                    QStringLiteral("WHERE E.cdEmpresa > 0 AND CAST(X.Campo1 AS INTEGER) > -1"),
                    QStringLiteral("  AND CAST(X.Campo1 AS INTEGER) NOT IN (SELECT cdConta FROM emrContaRateioFase)")});
}

// The farm database keeps no integrator mark on states and municipalities.
void ImportaUFs(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela) {
    mescla(sql, query, tabela, QStringLiteral("evdUF"), QStringLiteral("cdUF"),
           {{QStringLiteral("cdUF"), campo(1)}, {QStringLiteral("nmUF"), campo(2)}, {QStringLiteral("Sigla"), campo(3)},
            {QStringLiteral("cdPais"), campo(4)}});
}

void ImportaMunicipios(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela) {
    // A state code made of blanks has to become NULL, as it would otherwise reach cdUF as text
    // that names no state.
    mescla(sql, query, tabela, QStringLiteral("evdMunicipio"), QStringLiteral("cdMunicipio"),
           {{QStringLiteral("cdMunicipio"), campo(1)}, {QStringLiteral("nmMunicipio"), campo(2)}, {QStringLiteral("cdUF"), nuloSeVazio(campo(3))}});
}

void ImportaEntidades(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela) {
    // Campo6 and Campo20 are not read, so the numbering jumps after nmFantasia and before
    // flSituacao. flIntegradora is the constant 'S', which puts each entity written here within
    // reach of the inactivation at the next import. A missing status counts as 'A'.
    mescla(sql, query, tabela, QStringLiteral("evdEntidade"), QStringLiteral("cdEntidade"),
           {{QStringLiteral("cdEntidade"), campo(1)},
            {QStringLiteral("cdMunicipio"), nuloSeVazio(campo(2))},
            {QStringLiteral("flTipoPessoa"), campo(3)},
            {QStringLiteral("nmEntidade"), campo(4)},
            {QStringLiteral("nmFantasia"), nuloSeVazio(campo(5))},
            {QStringLiteral("Endereco"), nuloSeVazio(campo(7))},
            {QStringLiteral("Bairro"), nuloSeVazio(campo(8))},
            {QStringLiteral("Complemento"), nuloSeVazio(campo(9))},
            {QStringLiteral("CEP"), nuloSeVazio(campo(10))},
            {QStringLiteral("CaixaPostal"), nuloSeVazio(campo(11))},
            {QStringLiteral("FoneComercial"), nuloSeVazio(campo(12))},
            {QStringLiteral("FoneResidencial"), nuloSeVazio(campo(13))},
            {QStringLiteral("FoneCelular"), nuloSeVazio(campo(14))},
            {QStringLiteral("FAX"), nuloSeVazio(campo(15))},
            {QStringLiteral("Email"), nuloSeVazio(campo(16))},
            {QStringLiteral("Observacao"), nuloSeVazio(campo(17))},
            {QStringLiteral("CgcCpf"), nuloSeVazio(campo(18))},
            {QStringLiteral("InscEstadual"), nuloSeVazio(campo(19))},
            {QStringLiteral("flIntegradora"), QStringLiteral("'S'")},
            {QStringLiteral("flSituacao"), QStringLiteral("IIF(") + campo(21) + QStringLiteral(" IS NOT NULL, ") + campo(21) + QStringLiteral(", 'A')")}});
}

void ImportaCruzamentos(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela) {
    // cdEmpresa is the constant 1 and takes no value from the file, so the second value already
    // belongs to cdRacaFemea.
    mescla(sql, query, tabela, QStringLiteral("emrCruzamentoMULT"), QStringLiteral("cdCruzamento"),
           {{QStringLiteral("cdCruzamento"), campo(1)}, {QStringLiteral("cdEmpresa"), QStringLiteral("1")},
            {QStringLiteral("cdRacaFemea"), campo(2)}, {QStringLiteral("cdRacaMacho"), campo(3)}, {QStringLiteral("flSelecao"), campo(4)},
            {QStringLiteral("flIdentificacao"), campo(5)}, {QStringLiteral("cdProduto"), campo(6)}, {QStringLiteral("flSituacao"), campo(7)},
            {QStringLiteral("flIntegradora"), campo(8)}});
}

void ImportaUsuarios(TvdQuery& query, const QString& tabela) {
    // Only codes already in evdUsuario come back, so the import changes existing users and creates
    // none.
    abre(query, {QStringLiteral("SELECT CAST(X.Campo1 AS INTEGER), X.Campo4, X.Campo5"),
                                    QStringLiteral("FROM ") + ExigeIdentificadorSQL(tabela) + QStringLiteral(" AS X"),
                                    QStringLiteral("WHERE EXISTS (SELECT 1 FROM evdUsuario U WHERE U.cdUsuario = CAST(X.Campo1 AS INTEGER))")});
    // `nome` stays a QVariant so that a NULL name can be told from an empty one when it is written
    // back.
    struct TUsuario {
        qint64 codigo;
        QVariant nome;
        QString senha;
    };
    // The rows are copied out and the query closed before the first update, so no cursor is open
    // on evdUsuario while it changes.
    std::vector<TUsuario> usuarios;
    for (query.First(); !query.Eof(); query.Next())
        usuarios.push_back({query.Fields(0).AsInteger(), query.Fields(1).Value(), query.Fields(2).AsString()});
    query.Close();
    for (const TUsuario& u : usuarios) {
        // Checked before hashing; a password of unacceptable length throws and ends the whole
        // import, not just this user's update.
        const QString erro = ConfereTamanhoSenha(u.senha);
        if (!erro.isEmpty()) throw EvdErro(QStringLiteral("Senha do usuário %1 no arquivo de cadastros: %2").arg(u.codigo).arg(erro));
        const QString hash = GeraHashSenha(u.senha);
        if (hash.isEmpty()) throw EvdErro(QStringLiteral("Não foi possível proteger a senha do usuário %1.").arg(u.codigo));
        // The hash and flCifrada = 1 go in one statement, so the flag cannot disagree with the
        // form in which the password is stored.
        ExecutaComValores(*query.Connection(), QStringLiteral("UPDATE evdUsuario SET nmUsuario = ?, deSenha = ?, flCifrada = 1 WHERE cdUsuario = ?"),
                          {u.nome.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(u.nome.toString()), hash, u.codigo},
                          QStringLiteral("ImportaUsuarios"));
    }
}

void ImportaContasUlmbrook(TmrCustomSQL& sql, TvdQuery& query, const QString& tabela) {
    mescla(sql, query, tabela, QStringLiteral("ecusUlmbrookConta"), QStringLiteral("cdConta"),
           {{QStringLiteral("cdConta"), campo(1)}, {QStringLiteral("nmConta"), campo(2)}, {QStringLiteral("cdGrupoConta"), campo(3)},
            {QStringLiteral("flTipoConta"), campo(4)}});
}

}  // namespace ImportacaoCentral

// ---- the import ------------------------------------------------------------------------------

TImportacaoCadastrosCentral::TImportacaoCadastrosCentral(TvdConnection& conexao, TmrSQLFirebird& sql, QString arquivo, QString nmIntegradora)
    : m_conexao(conexao), m_sql(sql), m_arquivo(std::move(arquivo)), m_integradora(std::move(nmIntegradora)) {}

void TImportacaoCadastrosCentral::avancaPasso(const QString& cabecalho) {
    // Step 0 is reported before any work, 1 to 3 cover opening, decoding and the first heading,
    // and each section adds one from 4 on: three sections end at step 6. A callback returning
    // false throws, which leaves Importa before the commit and before the file is removed.
    ++m_passo;
    if (m_avanco && !m_avanco(m_passo, cabecalho)) throw EAbortSilencioso();
}

// Past the end it returns an empty text, which closes the section being read, so the last section
// may lack its trailing lines. After a read m_linha is the 1-based number of that line, as the
// error messages use it.
QString TImportacaoCadastrosCentral::leLinha() { return fim() ? QString() : m_linhas[m_linha++]; }

void TImportacaoCadastrosCentral::Importa() {
    // Both counters restart so that the same object can import again.
    m_passo = 0;
    m_linha = 0;
    if (m_avanco && !m_avanco(0, {})) throw EAbortSilencioso();
    // the work table is prepared before the transaction: that is no change of the farm's data
    m_sql.CriaTabelaImportacao(kTabelaLogica);
    const QString tabela = RetornaTabelaTemp(kTabelaLogica);
    // Declared before the query, so the query is destroyed first, while the transaction scope
    // still exists. An exception from here on skips Commit.
    TEscopoTransacao transacao(m_conexao, QStringLiteral("ImportaCadastrosCentral"));
    TvdQuery query(&m_conexao);
    avancaPasso();
    QFile arquivo(m_arquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EvdErro(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(m_arquivo, arquivo.errorString()));
    const QByteArray bytes = arquivo.readAll();
    // readAll has no error result of its own; without this test a read that broke off halfway
    // would be imported as a shorter file.
    if (arquivo.error() != QFileDevice::NoError)
        throw EvdErro(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(m_arquivo, arquivo.errorString()));
    arquivo.close();
    m_linhas = DecodificaWin1252(bytes).split(QLatin1Char('\n'));
    // a file ending in a line break has no empty line after it
    if (!m_linhas.isEmpty() && m_linhas.last().isEmpty()) m_linhas.removeLast();
    // With "\r\n" endings the blank line that closes a section would be "\r", not empty, and
    // headings would match no known name.
    for (QString& l : m_linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    avancaPasso();
    QString cabecalho = leLinha();
    avancaPasso();
    // A heading that is the last line of the file has nothing to import and is not processed.
    while (!fim()) {
        avancaPasso(cabecalho);
        leSecao(cabecalho, tabela);
        // Called for unknown headings too, where it does nothing; leSecao has already moved past
        // their lines, so the next heading is still found.
        executaSecao(SecaoCadastroCentral(cabecalho), query, tabela);
        cabecalho = leLinha();
    }
    transacao.Commit();
    // Comes after the commit, so an import that fails earlier still has its file for another
    // attempt.
    QFile::remove(m_arquivo);
}

void TImportacaoCadastrosCentral::leSecao(const QString& cabecalho, const QString& tabela) {
    // Decides only whether the code is checked as a number; the lines of an unknown section are
    // still counted, checked for length and stored.
    const bool conhecida = !SecaoCadastroCentral(cabecalho).isEmpty();
    QString linha = leLinha();
    // The first line fixes the column count for the whole section, even if it is itself a line not
    // to import, because one insert statement serves all the lines.
    const qsizetype n = linha.count(QLatin1Char(';'));
    // Rows left by the previous section would otherwise be merged into this section's target.
    m_conexao.ExecutaComando(QStringLiteral("DELETE FROM ") + ExigeIdentificadorSQL(tabela), QStringLiteral("ImportaCadastrosCentral"));
    if (n > kMaximoColunas)
        throw EvdErro(QStringLiteral("A linha %1 do arquivo de cadastros tem %2 valores; o máximo é %3.").arg(m_linha).arg(n).arg(kMaximoColunas));
    QStringList colunas, marcas;
    // For n = 3 this builds "Campo1, Campo2, Campo3" and "?, ?, ?". With n = 0 the insert has no
    // columns, but it is not run: lines without values are skipped and others fail the count test.
    for (int k = 1; k <= n; ++k) {
        colunas << QStringLiteral("Campo") + QString::number(k);
        marcas << QStringLiteral("?");
    }
    const QString insercao = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) +
                             QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    while (!linha.isEmpty()) {
        const auto valores = ValoresLinhaCadastro(linha);
        // a line without ";", or of ";" alone, holds no value; a first value NULL marks a line not to import
        const bool semValor = !valores || (valores->size() == 1 && !valores->front());
        // Skipped lines are sorted out before the count test, so "NULL;x;" passes unnoticed in a
        // section of five values.
        if (!semValor && !(valores->front() && *valores->front() == QLatin1String("NULL"))) {
            if (static_cast<qsizetype>(valores->size()) != n || linha.count(QLatin1Char(';')) != n)
                throw EvdErro(QStringLiteral("A linha %1 do arquivo de cadastros tem %2 valores; a primeira linha da seção %3 tem %4.")
                                  .arg(m_linha)
                                  .arg(linha.count(QLatin1Char(';')))
                                  .arg(cabecalho)
                                  .arg(n));
            // The merges cast Campo1 to an integer in SQL, so a bad code is caught here, where its
            // line can still be named. " 12 " passes, "12a" and an empty code do not.
            if (conhecida) {
                bool numero = false;
                if (valores->front()) valores->front()->trimmed().toLongLong(&numero);
                if (!numero)
                    throw EvdErro(QStringLiteral("A linha %1 do arquivo de cadastros, seção %2, tem o código \"%3\", que não é um número.")
                                      .arg(m_linha)
                                      .arg(cabecalho, valores->front().value_or(QString())));
            }
            QVariantList ligados;
            for (const auto& v : *valores) {
                if (v && v->size() > kTamanhoValor)
                    throw EvdErro(QStringLiteral("A linha %1 do arquivo de cadastros tem um valor com mais de %2 caracteres.").arg(m_linha).arg(kTamanhoValor));
                // An absent value is bound as a NULL of text type, not as '', which is what the IS
                // NOT NULL tests in the merges depend on.
                ligados << (v ? QVariant(*v) : QVariant(QMetaType::fromType<QString>()));
            }
            ExecutaComValores(m_conexao, insercao, ligados, QStringLiteral("ImportaCadastrosCentral"));
        }
        linha = leLinha();
    }
    // the two lines after the empty one are not data
    leLinha();
    leLinha();
}

// Compares normalized headings only; an empty name matches no branch and nothing is written.
void TImportacaoCadastrosCentral::executaSecao(const QString& secao, TvdQuery& query, const QString& tabela) {
    using namespace ImportacaoCentral;
    // RDB$DATABASE is Firebird's one-row table, so the insert adds group 7 once and adds nothing
    // when it is already there.
    if (secao == QLatin1String("[RACAO]")) {
        // new rations land in group 7, which only the integrators' databases used to have
        executa(query, {QStringLiteral("INSERT INTO efabGrupoRacao (cdGrupoRacao, nmGrupoRacao)"),
                        QStringLiteral("SELECT 7, 'RAÇÕES DA INTEGRADORA' FROM RDB$DATABASE"),
                        QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM efabGrupoRacao WHERE cdGrupoRacao = 7)")});
        m_sql.InativaRacoesIntegradora(query, QStringLiteral("efabRacao"));
        m_sql.ImportaTiposRacao(query, tabela);
        // This call takes the logical table name, while the vaccine and material counterparts take
        // the real one.
        m_sql.InsereEstoqueMinimoRacao(query, kTabelaLogica);
    } else if (secao == QLatin1String("[VACINA]")) {
        // The order is fixed: run after the merge, this would switch off what the file has just
        // activated. It also runs for a section without lines, which leaves all the integrator's
        // vaccines inactive.
        InativaRegistrosIntegradora(m_sql, query, QStringLiteral("emrVacina"));
        ImportaVacinas(m_sql, query, tabela);
        m_sql.InsereEstoqueMinimoVacina(query, tabela);
    } else if (secao == QLatin1String("[CAUSA]")) {
        ImportaCausas(m_sql, query, tabela);
    } else if (secao == QLatin1String("[CAUSA OCORRENCIA]")) {
        ImportaCausasOcorrencia(query, tabela);
    } else if (secao == QLatin1String("[RACA]")) {
        InativaRegistrosIntegradora(m_sql, query, QStringLiteral("emrRaca"));
        ImportaRacas(m_sql, query, tabela, m_integradora);
    } else if (secao == QLatin1String("[RECEITA DESPESA]")) {
        ImportaContas(m_sql, query, tabela);
    } else if (secao == QLatin1String("[RECEITA DESPESA RATEIO]")) {
        ImportaRateioContas(query, tabela);
    } else if (secao == QLatin1String("[MATERIAL]")) {
        InativaRegistrosIntegradora(m_sql, query, QStringLiteral("emrMaterial"));
        ImportaMateriais(m_sql, query, tabela);
        // Between the merge and the stock step, so the new materials already exist when their
        // account is filled in.
        AjustaContaMateriaisIntegradora(query, m_integradora);
        m_sql.InsereEstoqueMinimoMaterial(query, tabela);
    } else if (secao == QLatin1String("[UF]")) {
        ImportaUFs(m_sql, query, tabela);
    } else if (secao == QLatin1String("[MUNICIPIO]")) {
        ImportaMunicipios(m_sql, query, tabela);
    } else if (secao == QLatin1String("[ENTIDADE]")) {
        InativaRegistrosIntegradora(m_sql, query, QStringLiteral("evdEntidade"));
        ImportaEntidades(m_sql, query, tabela);
    } else if (secao == QLatin1String("[CRUZAMENTO]")) {
        ImportaCruzamentos(m_sql, query, tabela);
    } else if (secao == QLatin1String("[USUARIO]")) {
        ImportaUsuarios(query, tabela);
    } else if (secao == QLatin1String("[CONTAS ULMBROOK]")) {
        ImportaContasUlmbrook(m_sql, query, tabela);
    }
}
