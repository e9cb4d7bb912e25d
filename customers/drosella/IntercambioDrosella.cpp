/*
 * Exchanges stock and animal movements with a partner's system as fixed-width text lines,
 * translating codes through the CodigoIntegradora columns. The mapping functions read, write and
 * check those codes, the line builders turn values into fields, and ExportaDrosella and
 * ImportaDrosella tie them together. Both runs call GaranteLinhasDrosella before opening their own
 * transaction, in which they empty and refill the work table kTabela. The export stages its items,
 * checks the mappings, writes the file and marks the launches before one commit, while the import
 * checks its lines before it writes any launch. Messages are shown here, and the returned result
 * carries the outcome.
 */
#include "customers/drosella/IntercambioDrosella.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "core/util/Texto.h"
#include "core/util/Win1252.h"
#include "data/herd/mrCustomSQL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <optional>

namespace {

const QString kTabela = QStringLiteral("ecusImportarExportarDrosella");
// The export stores this text in Produto where a material or vaccine has no partner code, and the
// 'M' and 'V' checks of VerificaMapeamentoDrosella search the staged rows for it. Both sides must
// use the same text.
const QString kSemMapeamento = QStringLiteral("SEM MAPEAMENTO");
const QString kFimImportacao = QStringLiteral("\r\n A importação será finalizada.");

QString n(qint64 v) { return QString::number(v); }
QString data(const QDate& d) { return vdCustomSQL.getFormatedDate(d); }
QString textoCampo(const QSqlQuery& q, int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); }

bool existe(TvdConnection& c, const QString& sql) {
    QSqlQuery q = c.Executa(sql);
    return q.next();
}

// The blank-or-NULL test of a partner code column.
QString semCodigo(const QString& coluna) {
    // The outer brackets keep the OR together when callers join this test to others with AND.
    return QStringLiteral("(") + coluna + QStringLiteral(" IS NULL OR TRIM(") + coluna + QStringLiteral(") = '')");
}

// The number is the key cdTipoMovimento. GaranteLinhasDrosella creates the rows from it, the CASE
// expressions of the export produce it and tipoLancamentoImportado switches on it, so a number
// cannot be changed in one place alone.
struct TTipoDrosella {
    int codigo;
    const char* nome;
};
// The movement types by number: what the export writes them for, what the import records.
const TTipoDrosella kTipos[] = {
    {1, "Desmame"},
    {2, "Transferência - entrada de animais"},
    {3, "Transferência - saída de animais"},
    {4, "Reposição interna"},
    {5, "Venda"},
    {6, "Acerto de estoque - entrada"},
    {7, "Acerto de estoque - saída"},
    {8, "Consumo"},
    {9, "Compra (importação)"},
    {10, "Venda (importação)"},
    {11, "Morte"},
};

// The launch type the import records for a movement type; none for the export-only types.
std::optional<QChar> tipoLancamentoImportado(int tipo) {
    // A number outside the switch, such as 5, gives nothing. The line reader then leaves it out of
    // its candidates, and a partner code carried by such types alone is refused.
    switch (tipo) {
    case 6: return QLatin1Char('0');
    case 7: return QLatin1Char('1');
    case 8: return QLatin1Char('U');
    case 9: return QLatin1Char('C');
    case 10: return QLatin1Char('V');
    default: return std::nullopt;
    }
}

// Stock is the sum of the launches: exits are written negative.
bool saida(QChar tipo) { return tipo == QLatin1Char('0') || tipo == QLatin1Char('U') || tipo == QLatin1Char('V'); }

}  // namespace

// ---- the mappings ------------------------------------------------------------------------------

QString ItemMapeamentoDrosella(int tipo) {
    // The position in the list is the mapping kind, so the order must agree with the titles below
    // and with the table in fonte. The bound test also turns away negative kinds.
    static const char* itens[] = {"Filial", "Armazem", "Tipo de Movimento", "Material", "Vacina/Medicamento", "Animais"};
    return tipo >= 0 && tipo < kTiposMapeamentoDrosella ? QString::fromUtf8(itens[tipo]) : QString();
}

QString TituloMapeamentoDrosella(int tipo) {
    static const char* titulos[] = {"Mapeamento de Filial",   "Mapeamento de Armazem", "Mapeamento de Tipo Movimento",
                                    "Mapeamento de Material", "Mapeamento de Vacina",  "Mapeamento de Animais"};
    return tipo >= 0 && tipo < kTiposMapeamentoDrosella ? QString::fromUtf8(titulos[tipo]) : QString();
}

namespace {
struct TFonteMapeamento {
    const char* tabela;
    const char* codigo;
    const char* nome;
    const char* condicao;  // always applied
    const char* ordem;
    bool vazioConta;  // a blank code counts as unmapped (else only NULL)
};
// Describes where each kind keeps its codes; the listing and the update are both built from it.
// Kinds 1 and 5 share ecusConfigDrosella and differ in the row, cdConfig 2 for the warehouse and 1
// for the animals. A kind out of range throws before the array is indexed.
const TFonteMapeamento& fonte(int tipo) {
    static const TFonteMapeamento f[] = {
        {"emrEmpresa", "CDEMPRESA", "NMEMPRESA", "CDEMPRESA > 0", "CDEMPRESA", true},
        {"ecusConfigDrosella", "cdConfig", "nmConfig", "cdConfig = 2", "cdConfig", true},
        {"ecusTipoMovimentoDrosella", "cdTipoMovimento", "nmTipoMovimento", nullptr, "cdTipoMovimento", true},
        {"emrMaterial", "cdMaterial", "nmMaterial", "flSituacao = 'A'", "nmMaterial", false},
        {"emrVacina", "cdVacina", "nmVacina", "flSituacao = 'A'", "nmVacina", false},
        {"ecusConfigDrosella", "cdConfig", "nmConfig", "cdConfig = 1", "cdConfig", true},
    };
    if (tipo < 0 || tipo >= kTiposMapeamentoDrosella) throw EvdErro(QStringLiteral("Tipo de mapeamento inválido: ") + n(tipo));
    return f[tipo];
}
}  // namespace

// Joins the fixed condition of the kind with the optional test for a missing code. For materials
// with somenteSemMapeamento the result is SELECT cdMaterial, nmMaterial, CODIGOINTEGRADORA FROM
// emrMaterial WHERE flSituacao = 'A' AND CODIGOINTEGRADORA IS NULL ORDER BY nmMaterial.
// LinhasMapeamentoDrosella reads the three columns by position, so their order is fixed.
QString SQLMapeamentoDrosella(int tipo, bool somenteSemMapeamento) {
    const TFonteMapeamento& f = fonte(tipo);
    QStringList condicoes;
    if (f.condicao) condicoes << QString::fromLatin1(f.condicao);
    // the movement types are listed whole: each of them must carry a code
    if (somenteSemMapeamento && tipo != mdTipoMovimento)
        condicoes << (f.vazioConta ? semCodigo(QStringLiteral("CODIGOINTEGRADORA")) : QStringLiteral("CODIGOINTEGRADORA IS NULL"));
    QString sql = QStringLiteral("SELECT ") + QString::fromLatin1(f.codigo) + QStringLiteral(", ") + QString::fromLatin1(f.nome) +
                  QStringLiteral(", CODIGOINTEGRADORA FROM ") + QString::fromLatin1(f.tabela);
    if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY ") + QString::fromLatin1(f.ordem);
}

std::vector<TLinhaMapeamentoDrosella> LinhasMapeamentoDrosella(TvdConnection& conexao, int tipo, bool somenteSemMapeamento) {
    std::vector<TLinhaMapeamentoDrosella> r;
    QSqlQuery q = conexao.Executa(SQLMapeamentoDrosella(tipo, somenteSemMapeamento), QStringLiteral("Mapeamento Drosella"));
    while (q.next()) r.push_back({textoCampo(q, 0), textoCampo(q, 1).trimmed(), textoCampo(q, 2).trimmed()});
    return r;
}

void GravaMapeamentoDrosella(TvdConnection& conexao, int tipo, const QString& codigo, const QString& codigoIntegradora) {
    const TFonteMapeamento& f = fonte(tipo);
    bool ok = false;
    // The key goes into the statement as a bare number, so text that does not convert is refused
    // here and no UPDATE is sent.
    const qint64 chave = codigo.trimmed().toLongLong(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Código inválido: ") + codigo);
    conexao.ExecutaComando(QStringLiteral("UPDATE ") + QString::fromLatin1(f.tabela) + QStringLiteral(" SET CODIGOINTEGRADORA = ") +
                               TextoOuNuloSQL(codigoIntegradora) + QStringLiteral(" WHERE ") + QString::fromLatin1(f.codigo) +
                               QStringLiteral(" = ") + n(chave),
                           QStringLiteral("Mapeamento Drosella"));
}

// Inserts the rows that are missing and leaves existing ones alone, so names and partner codes
// already there survive a repeated call. It commits on its own, before the export or import opens
// its transaction; a run that is undone later therefore still leaves the mapping window rows to
// fill in.
void GaranteLinhasDrosella(TvdConnection& conexao) {
    TEscopoTransacao t(conexao);
    const auto garante = [&](const QString& tabela, const QString& chave, const QString& nome, int codigo, const QString& texto) {
        if (existe(conexao, QStringLiteral("SELECT 1 FROM ") + tabela + QStringLiteral(" WHERE ") + chave + QStringLiteral(" = ") + n(codigo)))
            return;
        conexao.ExecutaComando(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + chave + QStringLiteral(", ") + nome +
                               QStringLiteral(") VALUES (") + n(codigo) + QStringLiteral(", ") + TextoSQL(texto) + QStringLiteral(")"));
    };
    const QString config = QStringLiteral("ecusConfigDrosella");
    garante(config, QStringLiteral("cdConfig"), QStringLiteral("nmConfig"), 1, QStringLiteral("Animais"));
    garante(config, QStringLiteral("cdConfig"), QStringLiteral("nmConfig"), 2, QStringLiteral("Armazem"));
    for (const TTipoDrosella& tipo : kTipos)
        garante(QStringLiteral("ecusTipoMovimentoDrosella"), QStringLiteral("cdTipoMovimento"), QStringLiteral("nmTipoMovimento"),
                tipo.codigo, QString::fromUtf8(tipo.nome));
    t.Commit();
}

bool VerificaMapeamentoDrosella(TvdConnection& conexao, QChar letra) {
    const QString codigo = QStringLiteral("CodigoIntegradora");
    // Asks for a row that does have a code. A NULL code fails the comparison with '' just as a
    // blank one does, so both count as unmapped.
    const auto configuracao = [&](int cd) {
        // a setting without its row has no code either
        return existe(conexao, QStringLiteral("SELECT 1 FROM ecusConfigDrosella WHERE cdConfig = ") + n(cd) +
                                   QStringLiteral(" AND TRIM(CodigoIntegradora) <> ''"));
    };
    // Looks at the staged items, not at the whole catalogue: a product without a code matters only
    // if this export uses it. For that reason the 'M' and 'V' checks mean something only after the
    // inserts of comandosItens, within the same transaction.
    const auto item = [&](const char* tipo) {
        return !existe(conexao, QStringLiteral("SELECT FIRST 1 1 FROM ") + kTabela + QStringLiteral(" WHERE Identificador = 'I' AND flTipo = '") +
                                    QLatin1String(tipo) + QStringLiteral("' AND Produto = ") + TextoSQL(kSemMapeamento));
    };
    switch (letra.unicode()) {
    case 'F':
        // Having no farm at all passes this check, whereas 'T' below also demands that the table
        // has at least one row.
        return !existe(conexao, QStringLiteral("SELECT FIRST 1 1 FROM emrEmpresa WHERE cdEmpresa > 0 AND ") + semCodigo(codigo));
    case 'Z': return configuracao(2);
    case 'A': return configuracao(1);
    case 'T':
        return existe(conexao, QStringLiteral("SELECT FIRST 1 1 FROM ecusTipoMovimentoDrosella")) &&
               !existe(conexao, QStringLiteral("SELECT FIRST 1 1 FROM ecusTipoMovimentoDrosella WHERE ") + semCodigo(codigo));
    case 'M': return item("M");
    case 'V': return item("V");
    default: throw EvdErro(QStringLiteral("Verificação de mapeamento inválida: ") + QString(letra));
    }
}

int TipoMapeamentoDaVerificacao(QChar letra) {
    switch (letra.unicode()) {
    case 'F': return mdFilial;
    case 'Z': return mdArmazem;
    case 'A': return mdAnimais;
    case 'T': return mdTipoMovimento;
    case 'M': return mdMaterial;
    case 'V': return mdVacina;
    default: return -1;
    }
}

QString MensagemSemMapeamentoDrosella(QChar letra, bool importacao) {
    const QString fim = importacao ? kFimImportacao : QStringLiteral("\r\n A exportação será finalizada.");
    switch (letra.unicode()) {
    case 'F': return QStringLiteral("As Filiais estavam sem mapeamento.") + fim;
    case 'Z': return QStringLiteral("O armazem esta(va) sem mapeamento.") + fim;
    case 'A': return QStringLiteral("O animal esta(va) sem mapeamento.") + fim;
    case 'T': return QStringLiteral("Havia Tipo de Movimentos sem mapeamento.") + fim;
    case 'M': return QStringLiteral("Havia materiais sem mapeamento.") + fim;
    case 'V': return QStringLiteral("Havia vacinas/medicamento sem mapeamento.") + fim;
    default: return {};
    }
}

namespace {
// The check of a letter; when unmapped the mapping window opens on the kind (outside any
// transaction of the run, so the codes typed there stay) and the kind's message is shown.
bool confereMapeamento(TvdConnection& c, QChar letra, bool importacao, const TAbreMapeamentoDrosella& abre) {
    // Returns false even when the user has just typed the codes in the window: the check is not
    // repeated, and the import has to be started again.
    if (VerificaMapeamentoDrosella(c, letra)) return true;
    if (abre) abre(TipoMapeamentoDaVerificacao(letra));
    MensagemAtencao(MensagemSemMapeamentoDrosella(letra, importacao));
    return false;
}
}  // namespace

// ---- the file's lines --------------------------------------------------------------------------

const std::vector<TCampoDrosella>& CamposCabecalhoDrosella() {
    // Each entry is a name, a first column counted from 1 and a width. The line is built from the
    // widths alone, in this order, so the fields must follow each other without gaps. The last one
    // starts at 51 and is 25 wide, which makes a line of 75 characters.
    static const std::vector<TCampoDrosella> c = {{"Identificador", 1, 1}, {"Empresa", 2, 8},   {"Data", 10, 8},
                                                  {"Hora", 18, 4},         {"QtdeItens", 22, 10}, {"Origem", 32, 11},
                                                  {"Destino", 43, 8},      {"Complemento", 51, 25}};
    return c;
}

const std::vector<TCampoDrosella>& CamposItemDrosella() {
    // Also 75 characters: the last field starts at 64 and is 12 wide. This is the layout written
    // by the export; imported item lines have other columns, which their reader spells out itself.
    static const std::vector<TCampoDrosella> c = {
        {"Identificador", 1, 1}, {"Filial", 2, 8},       {"Armazem", 10, 2}, {"TipoMovimento", 12, 3},    {"Produto", 15, 15},
        {"Unidade", 30, 2},      {"Quantidade", 32, 14}, {"Lote", 46, 10},   {"DataMovimentacao", 56, 8}, {"Complemento", 64, 12}};
    return c;
}

const std::vector<TCampoDrosella>& CamposTrailerDrosella() {
    // The filler of 47 characters brings the short trailer to the same 75 as the other two kinds
    // of line.
    static const std::vector<TCampoDrosella> c = {
        {"Identificador", 1, 1}, {"Data", 2, 8}, {"Hora", 10, 4}, {"Usuario", 14, 15}, {"Complemento", 29, 47}};
    return c;
}

// The cut after the padding is what protects the columns: a value longer than its field loses its
// end, so that "12345" in a width of 3 becomes "123" and the next field still starts in place.
QString CampoDrosella(const QString& valor, int largura) { return CompletaEspacos(valor, largura).left(largura); }

namespace {
QString monta(const std::vector<TCampoDrosella>& campos, const QStringList& valores) {
    QString linha;
    // Values are matched to fields by position. A missing value becomes blanks of the field's
    // width, and values beyond the last field are ignored.
    for (size_t i = 0; i < campos.size(); ++i) linha += CampoDrosella(i < size_t(valores.size()) ? valores[int(i)] : QString(), campos[i].largura);
    return linha;
}
// An invalid date gives an empty text, which becomes eight blanks in the line.
QString dataArquivo(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(); }
}  // namespace

QString LinhaCabecalhoDrosella(const QDateTime& momento, int itens) {
    return monta(CamposCabecalhoDrosella(), {QStringLiteral("C"), QStringLiteral("DROSELLA"), dataArquivo(momento.date()),
                                             momento.time().toString(QStringLiteral("HHmm")), StrZero(itens, 10),
                                             QStringLiteral("MIRELVANDOR"), QStringLiteral("PROTHEUS"), QString()});
}

QString LinhaItemDrosella(const TItemDrosella& i) {
    // The file holds thousandths without a decimal sign: 12.5 becomes 12500 and is written as
    // 00000000012500. Rounding is needed because a product such as 1.005 * 1000 can fall just
    // below 1005 and would lose a thousandth if cut. The sign is dropped; the direction is told by
    // the movement type.
    const qint64 milesimos = std::llround(std::fabs(i.quantidade) * 1000.0);
    return monta(CamposItemDrosella(), {QStringLiteral("I"), i.filial, i.armazem, i.tipoMovimento, i.produto, i.unidade,
                                        StrZero(milesimos, 14), i.lote, dataArquivo(i.data), QString()});
}

QString LinhaTrailerDrosella(const QDateTime& momento, const QString& usuario) {
    return monta(CamposTrailerDrosella(),
                 {QStringLiteral("R"), dataArquivo(momento.date()), momento.time().toString(QStringLiteral("HHmm")), usuario, QString()});
}

// Gives the same codes as the CASE in the vaccine insert of comandosItens, so a change to one
// belongs in the other. A unit not listed comes back trimmed with its letters unchanged, and the
// item line then keeps its first two characters, for example "CA" for "CAIXA".
QString UnidadeVacinaDrosella(const QString& unidadeConsumo) {
    const QString u = unidadeConsumo.trimmed().toUpper();
    if (u == QLatin1String("FRASCO")) return QStringLiteral("FR");
    if (u == QLatin1String("DOSE")) return QStringLiteral("DS");
    if (u == QLatin1String("GRAMA")) return QStringLiteral("GR");
    if (u == QLatin1String("UNIDADE")) return QStringLiteral("UN");
    return unidadeConsumo.trimmed();
}

// ---- the export --------------------------------------------------------------------------------

QString NomeArquivoExportacaoDrosella(const QString& pasta, const QDate& hoje) {
    // Trailing slashes are removed down to a lone "/", then one is added if needed: "/dados//"
    // gives "/dados/" and "/" stays "/". The name carries the day but no time, so a second export
    // on the same day into the same folder replaces the first file.
    QString p = QDir::fromNativeSeparators(pasta);
    while (p.endsWith(QLatin1Char('/')) && p.size() > 1) p.chop(1);
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p + QStringLiteral("ExportarProtheus") + hoje.toString(QStringLiteral("ddMMyy")) + QStringLiteral(".txt");
}

namespace {

// Each SELECT of comandosItens must deliver these eleven values in exactly this order.
const QString kColunasItem =
    QStringLiteral("INSERT INTO ecusImportarExportarDrosella (Identificador, Filial, Armazem, TipoMovimento, Produto, Unidade, "
                   "Quantidade, Lote, DataMovimentacao, Complemento, flTipo)");

// The text returned stops inside the COALESCE: the caller must add the fallback and the closing
// bracket, as with 'SMP') or '000'). A blank partner code is turned into NULL so that it too takes
// the fallback.
QString codigoTipo(const QString& numero) {
    return QStringLiteral("COALESCE((SELECT NULLIF(TRIM(T.CodigoIntegradora), '') FROM ecusTipoMovimentoDrosella T "
                          "WHERE T.cdTipoMovimento = ") +
           numero + QStringLiteral("), ");
}
const QString kArmazem = QStringLiteral("(SELECT CodigoIntegradora FROM ecusConfigDrosella WHERE cdConfig = 2)");
const QString kAnimais = QStringLiteral("(SELECT CodigoIntegradora FROM ecusConfigDrosella WHERE cdConfig = 1)");
QString quantidade(const QString& coluna) {
    return QStringLiteral("CAST(CAST(ABS(") + coluna + QStringLiteral(") AS NUMERIC(18,3)) AS VARCHAR(30))");
}
// BETWEEN includes both the first and the last day.
QString periodo(const QString& coluna, const TParametrosExportacaoDrosella& p) {
    return coluna + QStringLiteral(" BETWEEN ") + data(p.inicio) + QStringLiteral(" AND ") + data(p.fim);
}
// The selections of the export, shared by the items and the marks.
QString condicaoMaterial(const TParametrosExportacaoDrosella& p, const QString& alias) {
    return periodo(alias + QStringLiteral(".dtLancamento"), p) + QStringLiteral(" AND ") + alias +
           QStringLiteral(".flTipoLancamento IN ('0', '1', 'V', 'U')");
}
// Has a branch for each of the four launch types that condicaoMaterial lets through. A type added
// there but not here would give NULL, match no movement type and leave with the fallback 'SMP'.
const QString kCaseLancamento = QStringLiteral("CASE L.flTipoLancamento WHEN 'V' THEN 5 WHEN '1' THEN 6 WHEN '0' THEN 7 WHEN 'U' THEN 8 END");
// The brackets around the whole group of ORs keep each kind of movement under the period and phase
// tests. A row of type 'V' must also have flTipoVenda 'D' or 'A'; other sales are neither sent nor
// marked.
QString condicaoAnimais(const TParametrosExportacaoDrosella& p, const QString& alias) {
    const QString a = alias + QLatin1Char('.');
    // a transfer of no animal gives no item
    return periodo(a + QStringLiteral("dtMovimentacao"), p) + QStringLiteral(" AND ") + a + QStringLiteral("cdFase >= 2 AND (") + a +
           QStringLiteral("flTipo IN ('D', 'O', 'R', 'M') OR (") + a + QStringLiteral("flTipo = 'L' AND ") + a +
           QStringLiteral("qtAnimais <> 0) OR (") + a + QStringLiteral("flTipo = 'V' AND ") + a + QStringLiteral("flTipoVenda IN ('D', 'A')))");
}
// Without the option the whole period is sent again, including launches marked by an earlier run.
QString filtroExportado(const TParametrosExportacaoDrosella& p, const QString& alias) {
    return p.apenasNaoExportados ? QStringLiteral(" AND ") + alias + QStringLiteral(".flExportadoIntegradora IS NULL") : QString();
}

QStringList comandosItens(const TParametrosExportacaoDrosella& p) {
    const QString produto = QStringLiteral("COALESCE(NULLIF(TRIM(P.CodigoIntegradora), ''), ") + TextoSQL(kSemMapeamento) + QStringLiteral(")");
    // A launch without a lot is kept, with an empty lot field, because of the LEFT JOIN. One whose
    // farm is not found is dropped by the INNER JOIN, and comandosMarcas repeats that rule so that
    // it is not marked either.
    const QString comum = QStringLiteral(" LEFT JOIN emrLote LT ON LT.cdLote = L.cdLote INNER JOIN emrEmpresa E ON E.cdEmpresa = L.cdEmpresa");
    // The statements run in this order and each sorts its rows, which fixes the order in the file:
    // materials, vaccines, then animals, each by date and key. For animals the sign of a transfer
    // chooses the type before it is dropped: -40 gives type 3 with the amount 40.000, and 40 gives
    // type 2.
    return {
        kColunasItem + QStringLiteral(" SELECT 'I', E.CodigoIntegradora, ") + kArmazem + QStringLiteral(", ") + codigoTipo(kCaseLancamento) +
            QStringLiteral("'SMP'), ") + produto + QStringLiteral(", 'UN', ") + quantidade(QStringLiteral("L.qtMaterial")) +
            QStringLiteral(", LT.nmLote, L.dtLancamento, '', 'M' FROM emrLancamentoMaterial L INNER JOIN emrMaterial P ON P.cdMaterial = L.cdMaterial") +
            comum + QStringLiteral(" WHERE ") + condicaoMaterial(p, QStringLiteral("L")) + filtroExportado(p, QStringLiteral("L")) +
            QStringLiteral(" ORDER BY L.dtLancamento, L.cdLancamentoMaterial"),
        kColunasItem + QStringLiteral(" SELECT 'I', E.CodigoIntegradora, ") + kArmazem + QStringLiteral(", ") + codigoTipo(kCaseLancamento) +
            QStringLiteral("'SMP'), ") + produto +
            QStringLiteral(", CASE UPPER(TRIM(P.unidadeConsumo)) WHEN 'FRASCO' THEN 'FR' WHEN 'DOSE' THEN 'DS' WHEN 'GRAMA' THEN 'GR' "
                           "WHEN 'UNIDADE' THEN 'UN' ELSE TRIM(P.unidadeConsumo) END, ") +
            quantidade(QStringLiteral("L.qtVacina")) +
            QStringLiteral(", LT.nmLote, L.dtLancamento, '', 'V' FROM emrLancamentoVacina L INNER JOIN emrVacina P ON P.cdVacina = L.cdVacina") +
            comum + QStringLiteral(" WHERE ") + condicaoMaterial(p, QStringLiteral("L")) + filtroExportado(p, QStringLiteral("L")) +
            QStringLiteral(" ORDER BY L.dtLancamento, L.cdLancamentoVacina"),
        kColunasItem + QStringLiteral(" SELECT 'I', E.CodigoIntegradora, ") + kArmazem + QStringLiteral(", ") +
            codigoTipo(QStringLiteral("CASE WHEN L.flTipo = 'D' THEN 1 WHEN L.flTipo = 'L' AND L.qtAnimais > 0 THEN 2 "
                                      "WHEN L.flTipo = 'L' THEN 3 WHEN L.flTipo IN ('R', 'M') THEN 4 WHEN L.flTipo = 'V' THEN 5 "
                                      "WHEN L.flTipo = 'O' THEN 11 END")) +
            QStringLiteral("'000'), ") + kAnimais + QStringLiteral(", 'CB', ") + quantidade(QStringLiteral("L.qtAnimais")) +
            QStringLiteral(", LT.nmLote, L.dtMovimentacao, '', 'A' FROM emrMovAnimais L") + comum + QStringLiteral(" WHERE ") +
            condicaoAnimais(p, QStringLiteral("L")) + filtroExportado(p, QStringLiteral("L")) +
            QStringLiteral(" ORDER BY L.dtMovimentacao, L.cdMovAnimais"),
    };
}

// The marks: what the period and kinds above sent that was not marked yet.
QStringList comandosMarcas(const TParametrosExportacaoDrosella& p) {
    // The EXISTS tests stand for the INNER JOINs of the inserts, so a launch left out of the file
    // for want of a product or farm stays unmarked. The conditions must be kept the same as in
    // comandosItens; a difference would mark launches that were not sent, or the reverse.
    return {QStringLiteral("UPDATE emrLancamentoMaterial L SET flExportadoIntegradora = 'S' WHERE ") + condicaoMaterial(p, QStringLiteral("L")) +
                QStringLiteral(" AND L.flExportadoIntegradora IS NULL AND EXISTS (SELECT 1 FROM emrMaterial P WHERE P.cdMaterial = L.cdMaterial) "
                               "AND EXISTS (SELECT 1 FROM emrEmpresa E WHERE E.cdEmpresa = L.cdEmpresa)"),
            QStringLiteral("UPDATE emrLancamentoVacina L SET flExportadoIntegradora = 'S' WHERE ") + condicaoMaterial(p, QStringLiteral("L")) +
                QStringLiteral(" AND L.flExportadoIntegradora IS NULL AND EXISTS (SELECT 1 FROM emrVacina P WHERE P.cdVacina = L.cdVacina) "
                               "AND EXISTS (SELECT 1 FROM emrEmpresa E WHERE E.cdEmpresa = L.cdEmpresa)"),
            QStringLiteral("UPDATE emrMovAnimais L SET flExportadoIntegradora = 'S' WHERE ") + condicaoAnimais(p, QStringLiteral("L")) +
                QStringLiteral(" AND L.flExportadoIntegradora IS NULL AND EXISTS (SELECT 1 FROM emrEmpresa E WHERE E.cdEmpresa = L.cdEmpresa)")};
}

// A leading underscore stands for a minus sign, so "_5" is looked up as -5. When the code is not a
// number, has no row or has a blank name, the trimmed code itself is used in the trailer.
QString nomeUsuario(TvdConnection& c, const QString& cdUsuario) {
    QString cd = cdUsuario.trimmed();
    if (cd.startsWith(QLatin1Char('_'))) cd[0] = QLatin1Char('-');
    bool ok = false;
    const qint64 codigo = cd.toLongLong(&ok);
    if (ok) {
        QSqlQuery q = c.Executa(QStringLiteral("SELECT nmUsuario FROM evdUsuario WHERE cdUsuario = ") + n(codigo));
        if (q.next() && !textoCampo(q, 0).trimmed().isEmpty()) return textoCampo(q, 0).trimmed();
    }
    return cdUsuario.trimmed();
}

QString linhaDaFila(const QSqlQuery& q, int itens) {
    // columns: Identificador, Data, Hora, Filial, Armazem, TipoMovimento, Produto, Unidade, Quantidade, Lote,
    //          DataMovimentacao, Usuario
    const QString id = textoCampo(q, 0).trimmed();
    // The two formats are those in which ExportaDrosella stores date and time in the header and
    // trailer rows; a change there must be made here too.
    const auto momento = [&] {
        return QDateTime(QDate::fromString(textoCampo(q, 1), QStringLiteral("dd/MM/yyyy")),
                         QTime::fromString(textoCampo(q, 2), QStringLiteral("HH:mm")));
    };
    if (id == QLatin1String("C")) return LinhaCabecalhoDrosella(momento(), itens);
    if (id == QLatin1String("R")) return LinhaTrailerDrosella(momento(), textoCampo(q, 11));
    TItemDrosella i;
    i.filial = textoCampo(q, 3);
    i.armazem = textoCampo(q, 4);
    i.tipoMovimento = textoCampo(q, 5);
    i.produto = textoCampo(q, 6);
    i.unidade = textoCampo(q, 7);
    bool ok = false;
    i.quantidade = textoCampo(q, 8).trimmed().toDouble(&ok);
    // The exception ends the whole export: ExportaDrosella catches it, rolls back and shows the
    // text, so no file with a missing amount is written.
    if (!ok) throw EvdErro(QStringLiteral("Quantidade inválida na exportação: ") + textoCampo(q, 8));
    i.lote = textoCampo(q, 9);
    // The movement date is read as yyyy-MM-dd, unlike the date of the header and trailer rows, and
    // the first ten characters leave out any time that follows.
    i.data = QDate::fromString(textoCampo(q, 10).left(10), Qt::ISODate);
    return LinhaItemDrosella(i);
}

}  // namespace

TResultadoDrosella ExportaDrosella(TvdConnection& conexao, const TParametrosExportacaoDrosella& p, const TAbreMapeamentoDrosella& abreMapeamento,
                                   const TProgressoDrosella& progresso) {
    TResultadoDrosella r;
    // One moment serves the header, the trailer and the file name, so a run that crosses midnight
    // does not carry two dates.
    const QDateTime agora = p.momento.isValid() ? p.momento : QDateTime::currentDateTime();
    GaranteLinhasDrosella(conexao);
    // A null character means that no check failed; otherwise it holds the letter of the first one
    // that did.
    QChar semMapeamento;
    QStringList linhas;
    int itens = 0;
    {
        TEscopoTransacao t(conexao, QStringLiteral("Exportação Drosella"));
        conexao.ExecutaComando(QStringLiteral("DELETE FROM ") + kTabela);
        const QString d = TextoSQL(agora.date().toString(QStringLiteral("dd/MM/yyyy")));
        const QString h = TextoSQL(agora.time().toString(QStringLiteral("HH:mm")));
        // the keys come from the table's generator (its insert trigger), so they follow the insertion order
        conexao.ExecutaComando(QStringLiteral("INSERT INTO ") + kTabela +
                               QStringLiteral(" (Identificador, Empresa, Data, Hora, QtdeItens, Origem, Destino, Complemento) "
                                              "VALUES ('C', 'DROSELLA', ") +
                               d + QStringLiteral(", ") + h + QStringLiteral(", '0', 'MIRELVANDOR', 'PROTHEUS', NULL)"));
        // The sum of the affected rows is the item count. The header had to be inserted before the
        // items to get the lowest key, so it was stored with '0' and receives the count in the
        // update below.
        for (const QString& sql : comandosItens(p)) itens += conexao.ExecutaComando(sql, QStringLiteral("Exportação Drosella"));
        conexao.ExecutaComando(QStringLiteral("UPDATE ") + kTabela + QStringLiteral(" SET QtdeItens = ") + TextoSQL(n(itens)) +
                               QStringLiteral(" WHERE Identificador = 'C'"));
        conexao.ExecutaComando(QStringLiteral("INSERT INTO ") + kTabela + QStringLiteral(" (Identificador, Data, Hora, Usuario, Complemento) VALUES ('R', ") +
                               d + QStringLiteral(", ") + h + QStringLiteral(", ") + TextoSQL(nomeUsuario(conexao, p.cdUsuario)) +
                               QStringLiteral(", NULL)"));
        // The checks come after the staging because 'M' and 'V' search the staged rows. The first
        // letter that fails ends the loop, so the user is sent to one mapping at a time.
        for (QChar letra : {QLatin1Char('F'), QLatin1Char('Z'), QLatin1Char('A'), QLatin1Char('T'), QLatin1Char('M'), QLatin1Char('V')})
            if (!VerificaMapeamentoDrosella(conexao, letra)) {
                semMapeamento = letra;
                break;
            }
        if (semMapeamento.isNull()) {
            try {
                QSqlQuery q = conexao.Executa(
                    QStringLiteral("SELECT Identificador, Data, Hora, Filial, Armazem, TipoMovimento, Produto, Unidade, Quantidade, Lote, "
                                   "DataMovimentacao, Usuario FROM ") +
                    kTabela + QStringLiteral(" ORDER BY IDREGISTRO"));
                // The lines are the items plus header and trailer, and one more step is left over:
                // with 10 items the progress stops at 12 of 13 while the marks and the file are
                // still to be written.
                const int maximo = itens + 3;
                while (q.next()) {
                    linhas << linhaDaFila(q, itens);
                    if (progresso) progresso(int(linhas.size()), maximo, QStringLiteral("Exportando dados"));
                }
                // Header and trailer alone make two lines, so fewer than three means that the
                // period had no items.
                if (linhas.size() < 3) {
                    t.Rollback();
                    MensagemAtencao(kMsgSemDadosDrosella);
                    r.fim = TFimDrosella::SemDados;
                    return r;
                }
                // The marks are set before the file is written but are not committed yet, so a
                // failure in writing takes them back with the rollback.
                for (const QString& sql : comandosMarcas(p)) conexao.ExecutaComando(sql, QStringLiteral("Exportação Drosella"));
                r.arquivo = NomeArquivoExportacaoDrosella(p.pasta, agora.date());
                QByteArray bytes;
                for (const QString& l : linhas) bytes += CodificaWin1252(l) + "\r\n";
                // Nothing appears under the final name until commit succeeds; a failed write
                // leaves a file of that name from an earlier run as it was.
                QSaveFile f(r.arquivo);
                if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
                    throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(r.arquivo)));
                // The file is put in place before the database commit, so launches are not marked
                // as sent when their file could not be written.
                try {
                    t.Commit();
                } catch (...) {
                    // the launches stay unmarked: the file must not stay to be sent beside them
                    QFile::remove(r.arquivo);
                    throw;
                }
            } catch (const std::exception& e) {
                // Checked first because the exception may come from Commit itself, after which the
                // transaction may no longer be open.
                if (t.Aberta()) t.Rollback();
                MensagemAtencao(kMsgErroExportacaoDrosella + MensagemDaExcecao(e));
                r.fim = TFimDrosella::Erro;
                // The name is cleared so that the caller is not given a file that was not
                // delivered.
                r.arquivo.clear();
                return r;
            }
        }
    }
    if (!semMapeamento.isNull()) {
        // the staged rows were undone: the mapping window writes on its own
        if (abreMapeamento) abreMapeamento(TipoMapeamentoDaVerificacao(semMapeamento));
        MensagemAtencao(MensagemSemMapeamentoDrosella(semMapeamento, false));
        r.fim = TFimDrosella::SemMapeamento;
        return r;
    }
    r.fim = TFimDrosella::Concluido;
    r.itens = itens;
    MensagemAtencao(kMsgExportacaoOkDrosella);
    return r;
}

// ---- the import --------------------------------------------------------------------------------

bool ArquivoNoPadraoDrosella(const QStringList& linhas) {
    // The smallest file accepted has a header, one line between and a trailer.
    if (linhas.size() <= 2) return false;
    const QString& c = linhas.first();
    // Positions count from 0 here: the second test covers columns 32 to 39 and the third 40 to 50.
    // Origin and destination are swapped compared with the header the export writes, so a file
    // produced by the export itself is not accepted for import.
    return c.mid(0, 9) == QLatin1String("CDROSELLA") && c.mid(31, 8) == QLatin1String("PROTHEUS") &&
           c.mid(39, 11).trimmed() == QLatin1String("MIRELVANDOR") && linhas.last().startsWith(QLatin1Char('R'));
}

QStringList LeArquivoDrosella(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw EvdErro(QStringLiteral("Não foi possível ler o arquivo %1.").arg(QDir::toNativeSeparators(caminho)));
    QString texto = DecodificaWin1252(f.readAll());
    // Lines may end in CR LF or in LF alone. Blank lines at the end are then removed, because
    // ArquivoNoPadraoDrosella expects the trailer to be the last line; blank lines in the middle
    // stay, so that the line numbers in messages agree with the file.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    return linhas;
}

// Returns the full path for a plain file name and an empty text for a blank folder or a name with
// a path in it; both kinds of slash are refused on each platform. Whether the file exists is not
// tested here but in ImportaDrosella.
QString ArquivoNaPastaDrosella(const QString& pasta, const QString& nome) {
    const QString n = nome.trimmed();
    if (pasta.trimmed().isEmpty() || n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) ||
        n == QLatin1String(".") || n == QLatin1String(".."))
        return {};
    const QFileInfo info(QDir(QDir::fromNativeSeparators(pasta)), n);
    // The canonical form resolves links and relative parts, so two spellings of the same folder
    // compare as equal.
    if (QFileInfo(info.absolutePath()).canonicalFilePath() != QFileInfo(QDir::fromNativeSeparators(pasta)).canonicalFilePath()) return {};
    return info.absoluteFilePath();
}

namespace {

struct TLinhaImportada {
    int numero = 0;  // in the file, from 1
    QString filial, documento, tipoMovimento, produto, unidade, exportador, lote;
    // The amount stays a whole number of thousandths until it is written, which lets the work
    // table receive its exact digits.
    qint64 milesimos = 0;
    QDate data;
    int cdEmpresa = 0;
    QChar tipoProduto;  // 'M' or 'V'
    int cdProduto = 0;
    QChar tipoLancamento;
};

// What an imported launch keeps of its origin, so the same document line is never written twice.
QString origem(const TLinhaImportada& l) { return QStringLiteral("Importado Protheus doc. ") + l.documento; }

QString recusa(const TLinhaImportada& l, const QString& motivo) {
    return QStringLiteral("Linha ") + n(l.numero) + QStringLiteral(": ") + motivo + kFimImportacao;
}

// Reads and checks one "I" line; the refusal's text when it cannot be written.
QString le(TvdConnection& c, const QString& texto, TLinhaImportada& l) {
    // Takes columns counted from 1, as in a layout description: campo(12, 9) reads columns 12 to
    // 20. The columns differ from CamposItemDrosella, since these lines also carry a document
    // number and an exporter mark.
    const auto campo = [&](int inicio, int largura) { return texto.mid(inicio - 1, largura).trimmed(); };
    l.filial = campo(2, 8);
    l.documento = campo(12, 9);
    l.tipoMovimento = campo(21, 3);
    l.produto = campo(24, 15);
    l.unidade = campo(39, 2);
    // Amount and date are taken with positions from 0, that is columns 41 to 54 and 55 to 62. They
    // are not trimmed, so that blanks or a line cut short are noticed by the checks further down.
    const QString qt = texto.mid(40, 14);
    const QString dt = texto.mid(54, 8);
    l.exportador = campo(63, 1);
    l.lote = campo(64, 10);

    QSqlQuery e = c.Executa(QStringLiteral("SELECT cdEmpresa FROM emrEmpresa WHERE cdEmpresa > 0 AND TRIM(CodigoIntegradora) = ") +
                            TextoSQL(l.filial));
    QList<int> empresas;
    while (e.next()) empresas << e.value(0).toInt();
    if (l.filial.isEmpty() || empresas.isEmpty()) return recusa(l, QStringLiteral("a filial \"%1\" não tem mapeamento.").arg(l.filial));
    // Two farms with the same partner code would leave the choice to the order of the rows, so the
    // line is refused instead.
    if (empresas.size() > 1) return recusa(l, QStringLiteral("a filial \"%1\" está mapeada para mais de uma granja.").arg(l.filial));
    l.cdEmpresa = empresas.first();

    QSqlQuery t = c.Executa(QStringLiteral("SELECT cdTipoMovimento FROM ecusTipoMovimentoDrosella WHERE TRIM(CodigoIntegradora) = ") +
                            TextoSQL(l.tipoMovimento));
    // Only types with an import meaning are collected. A partner code shared by types 5 and 10 is
    // therefore still clear and gives 'V', while one shared by 8 and 10 gives 'U' and 'V' and is
    // refused.
    QList<QChar> tipos;
    while (t.next())
        if (const auto tipo = tipoLancamentoImportado(t.value(0).toInt())) tipos << *tipo;
    if (l.tipoMovimento.isEmpty() || tipos.isEmpty())
        return recusa(l, QStringLiteral("o tipo de movimento \"%1\" não tem mapeamento para importação.").arg(l.tipoMovimento));
    if (tipos.size() > 1)
        return recusa(l, QStringLiteral("o tipo de movimento \"%1\" está mapeado para mais de um tipo de importação.").arg(l.tipoMovimento));
    l.tipoLancamento = tipos.first();

    // UNION ALL keeps the vaccine and the material as separate rows even when their numbers are
    // equal, so a code used in both tables is counted twice and refused below.
    QSqlQuery p = c.Executa(QStringLiteral("SELECT 'V', cdVacina FROM emrVacina WHERE CodigoIntegradora = ") + TextoSQL(l.produto) +
                            QStringLiteral(" UNION ALL SELECT 'M', cdMaterial FROM emrMaterial WHERE CodigoIntegradora = ") + TextoSQL(l.produto));
    int produtos = 0;
    while (p.next()) {
        ++produtos;
        l.tipoProduto = textoCampo(p, 0).at(0);
        l.cdProduto = p.value(1).toInt();
    }
    if (l.produto.isEmpty() || produtos == 0) return recusa(l, QStringLiteral("o produto \"%1\" não tem mapeamento.").arg(l.produto));
    if (produtos > 1) return recusa(l, QStringLiteral("o produto \"%1\" está mapeado para mais de um material ou vacina.").arg(l.produto));

    // Exactly 14 digits are required: a sign, a separator, a blank or a short line fails. A number
    // of that length fits a 64-bit integer, so the conversion needs no check of its own.
    bool ok = qt.size() == 14;
    for (QChar ch : qt) ok = ok && ch.isDigit();
    if (!ok) return recusa(l, QStringLiteral("a quantidade \"%1\" não é válida.").arg(qt.trimmed()));
    l.milesimos = qt.toLongLong();
    l.data = QDate::fromString(dt, QStringLiteral("ddMMyyyy"));
    if (!l.data.isValid()) return recusa(l, QStringLiteral("a data \"%1\" não é válida.").arg(dt.trimmed()));
    // The empty text means accepted: the farm, product, launch type, amount and date in l are now
    // filled in.
    return {};
}

double quantidadeGravada(const TLinhaImportada& l) {
    // The file carries no sign, so the launch type gives it: 12500 becomes 12.5 for a purchase 'C'
    // and -12.5 for a sale 'V'.
    const double q = double(l.milesimos) / 1000.0;
    return saida(l.tipoLancamento) ? -q : q;
}

struct TTabelaLancamento {
    QString tabela, chave, produto, quantidade;
};
// Anything but 'V' is treated as a material; the line reader sets no letter other than 'V' and
// 'M'.
TTabelaLancamento tabelaLancamento(QChar tipoProduto) {
    if (tipoProduto == QLatin1Char('V'))
        return {QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina"), QStringLiteral("cdVacina"), QStringLiteral("qtVacina")};
    return {QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"), QStringLiteral("cdMaterial"),
            QStringLiteral("qtMaterial")};
}

bool jaImportada(TvdConnection& c, const TLinhaImportada& l) {
    // A launch counts as the same only if farm, product, type, date, signed amount and origin text
    // all agree, so two lines of one document with different amounts are both taken. The amount
    // must be formatted with the same three decimals as in the insert of ImportaDrosella, or the
    // comparison would miss.
    const TTabelaLancamento t = tabelaLancamento(l.tipoProduto);
    return existe(c, QStringLiteral("SELECT FIRST 1 1 FROM ") + t.tabela + QStringLiteral(" WHERE cdEmpresa = ") + n(l.cdEmpresa) +
                         QStringLiteral(" AND ") + t.produto + QStringLiteral(" = ") + n(l.cdProduto) +
                         QStringLiteral(" AND flTipoLancamento = ") + TextoSQL(QString(l.tipoLancamento)) +
                         QStringLiteral(" AND dtLancamento = ") + data(l.data) + QStringLiteral(" AND ") + t.quantidade + QStringLiteral(" = ") +
                         NumeroSQL(quantidadeGravada(l), 3) + QStringLiteral(" AND deObsAcerto = ") + TextoSQL(origem(l)));
}

}  // namespace

TResultadoDrosella ImportaDrosella(TvdConnection& conexao, const QString& caminho, const TAbreMapeamentoDrosella& abreMapeamento,
                                   const TProgressoDrosella& progresso) {
    TResultadoDrosella r;
    if (caminho.trimmed().isEmpty() || !QFileInfo(caminho).isFile()) {
        MensagemAtencao(kMsgArquivoInexistenteDrosella);
        r.fim = TFimDrosella::SemArquivo;
        return r;
    }
    QStringList linhas;
    try {
        linhas = LeArquivoDrosella(caminho);
    } catch (const std::exception& e) {
        MensagemAtencao(kMsgFalhaImportacaoDrosella + MensagemDaExcecao(e));
        return r;
    }
    // Tested before the first use of the database, so a wrong file changes nothing there.
    if (!ArquivoNoPadraoDrosella(linhas)) {
        MensagemAtencao(kMsgForaPadraoDrosella);
        r.fim = TFimDrosella::ForaDoPadrao;
        return r;
    }
    GaranteLinhasDrosella(conexao);
    // Only farms and movement types are checked as a whole. The product checks of
    // VerificaMapeamentoDrosella read rows staged by an export, so here each line's product is
    // looked up when the line is read.
    for (QChar letra : {QLatin1Char('F'), QLatin1Char('T')})
        if (!confereMapeamento(conexao, letra, true, abreMapeamento)) {
            r.fim = TFimDrosella::SemMapeamento;
            return r;
        }

    // every line read and checked before anything is written
    std::vector<TLinhaImportada> itens;
    const int maximo = int(linhas.size()) + 1;
    for (int i = 1; i < linhas.size() - 1; ++i) {
        if (progresso) progresso(i, maximo, QStringLiteral("Carregando o arquivo"));
        // Lines between header and trailer that start with another letter are passed over without
        // a message.
        if (!linhas[i].startsWith(QLatin1Char('I'))) continue;
        TLinhaImportada l;
        l.numero = i + 1;
        QString motivo = le(conexao, linhas[i], l);
        // The search for an earlier import needs the keys that the line reader fills in, so it
        // runs only for a line that was accepted. The first refused line ends the import.
        if (motivo.isEmpty() && jaImportada(conexao, l))
            motivo = recusa(l, QStringLiteral("o lançamento do documento \"%1\" já foi importado.").arg(l.documento));
        if (!motivo.isEmpty()) {
            MensagemAtencao(kMsgFalhaImportacaoDrosella + motivo);
            return r;
        }
        itens.push_back(l);
    }
    if (itens.empty()) {
        r.fim = TFimDrosella::SemDados;
        return r;
    }

    // Holds the file's line number while launches are written and 0 at other times; the error text
    // names a line only when it is above 0.
    int linhaAtual = 0;
    try {
        TEscopoTransacao t(conexao, QStringLiteral("Importação Drosella"));
        conexao.ExecutaComando(QStringLiteral("DELETE FROM ") + kTabela);
        for (const TLinhaImportada& l : itens) {
            // The work table receives the texts of the file beside the keys found for them. The
            // amount is stored with a comma: 12500 thousandths split into 12 and 500 and become
            // 00000000012,500, built from whole numbers so that no rounding enters.
            conexao.ExecutaComando(
                QStringLiteral("INSERT INTO ") + kTabela +
                QStringLiteral(" (Filial, Documento, TipoMovimento, Produto, Unidade, Quantidade, DataMovimentacao, Exportador, Lote, flTipo, "
                               "cdMirel, TipoMovimentoMirel, FilialMirel) VALUES (") +
                QStringList{TextoSQL(l.filial), TextoSQL(l.documento), TextoSQL(l.tipoMovimento), TextoSQL(l.produto), TextoSQL(l.unidade),
                            TextoSQL(StrZero(l.milesimos / 1000, 11) + QLatin1Char(',') + StrZero(l.milesimos % 1000, 3)),
                            TextoSQL(l.data.toString(QStringLiteral("dd/MM/yyyy"))), TextoSQL(l.exportador), TextoSQL(l.lote),
                            TextoSQL(QString(l.tipoProduto)), TextoSQL(n(l.cdProduto)), TextoSQL(QString(l.tipoLancamento)),
                            TextoSQL(n(l.cdEmpresa))}
                    .join(QStringLiteral(", ")) +
                QLatin1Char(')'));
        }
        int escritas = 0;
        TvdQuery chaves(&conexao);
        for (const TLinhaImportada& l : itens) {
            linhaAtual = l.numero;
            if (progresso) progresso(escritas + 1, int(itens.size()) + 1, QStringLiteral("Importando dados"));
            const TTabelaLancamento tb = tabelaLancamento(l.tipoProduto);
            // rows written by hand may have left the generator behind
            mrSQLFirebird.AlcancaMaiorChave(chaves, tb.tabela, tb.chave);
            // Taken again for each line, after the previous insert, because a key worked out once
            // before the loop would be used twice.
            const qint64 chave = vdCustomSQL.GetMaxField(chaves, tb.tabela, tb.chave) + 1;
            conexao.ExecutaComando(QStringLiteral("INSERT INTO ") + tb.tabela + QStringLiteral(" (") + tb.chave +
                                       QStringLiteral(", cdEmpresa, ") + tb.produto + QStringLiteral(", ") + tb.quantidade +
                                       QStringLiteral(", flTipoLancamento, dtLancamento, dtRegistro, deObsAcerto) VALUES (") + n(chave) +
                                       QStringLiteral(", ") + n(l.cdEmpresa) + QStringLiteral(", ") + n(l.cdProduto) + QStringLiteral(", ") +
                                       NumeroSQL(quantidadeGravada(l), 3) + QStringLiteral(", ") + TextoSQL(QString(l.tipoLancamento)) +
                                       QStringLiteral(", ") + data(l.data) + QStringLiteral(", CURRENT_TIMESTAMP, ") + TextoSQL(origem(l)) +
                                       QLatin1Char(')'),
                                   QStringLiteral("Importação Drosella"));
            ++escritas;
        }
        // Reset before the commit, so that a failure there is not blamed on the last line written.
        linhaAtual = 0;
        t.Commit();
        // The count is handed over only after the commit, so a failed run does not report launches
        // that were undone.
        r.itens = escritas;
    } catch (const std::exception& e) {
        // By now the exception has left the block and ended the transaction scope, so no
        // transaction of this run is held open while the message waits for the user.
        const QString onde = linhaAtual > 0 ? QStringLiteral("Linha ") + n(linhaAtual) + QStringLiteral(": ") : QString();
        MensagemAtencao(kMsgFalhaImportacaoDrosella + onde + MensagemDaExcecao(e));
        r.fim = TFimDrosella::Erro;
        return r;
    }
    r.fim = TFimDrosella::Concluido;
    MensagemAtencao(kMsgImportacaoOkDrosella);
    return r;
}
