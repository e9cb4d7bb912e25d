/*
 * Describes each kind of herd lookup as a preset and copies the finished preset into a lookup
 * edit. A caller starts with a preset, runs the routine for its kind, adjusts what it wants and
 * then calls AplicaPresetPesquisa; later changes to the preset do not reach the lookup. Columns
 * stay structured until that last step turns them into text lines. Farm settings, the integrator
 * and insert rights choose columns, widths and register forms while the preset is being filled, so
 * it must be filled again when those change.
 */
#include "ui/herd/PresetsPesquisa.h"

#include "core/herd/GranjaRebanho.h"
#include "core/herd/Integradora.h"
#include "core/herd/TextosRebanho.h"
#include "core/text/Traduz.h"
#include "core/util/FormHelpers.h"
#include "ui/controls/TvdSearch.h"
#include "ui/util/FormHelpers.h"

// Gives for example "nmLote;Nome;150". The semicolon is the separator, so a field or caption must
// not hold one.
QString TColunaPesquisa::Linha() const { return campo + QLatin1Char(';') + titulo + QLatin1Char(';') + QString::number(largura); }

QStringList TPresetPesquisa::vdGridFields() const {
    QStringList linhas;
    for (const auto& c : colunas) linhas << c.Linha();
    return linhas;
}

// Config is taken by reference and overwritten field by field: an empty table, key or list in the
// preset empties the lookup's own. A null lookup is ignored.
void AplicaPresetPesquisa(TvdSearch* pesquisa, const TPresetPesquisa& p) {
    if (!pesquisa) return;
    TConfigPesquisa& c = pesquisa->Config;
    c.vdTableName = p.vdTableName;
    c.vdPrimaryKeyName = p.vdPrimaryKeyName;
    c.vdSearchFields = p.vdSearchFields;
    c.vdTextFields = p.vdTextFields;
    c.vdOrderFields = p.vdOrderFields;
    c.vdGridFields = p.vdGridFields();
    c.vdUseLikeOnSearch = p.vdUseLikeOnSearch;
    // An empty query becomes an empty list, not a list with one empty line.
    c.vdSQL = p.vdSQL.isEmpty() ? QStringList() : QStringList{p.vdSQL};
    // The caption is the exception: when the preset has none, the lookup keeps its own.
    if (!p.vdSearchFormCaption.isEmpty()) pesquisa->vdSearchFormCaption = p.vdSearchFormCaption;
    // Set even when empty, which removes a register form the lookup had before.
    pesquisa->SetvdFormName(p.vdFormName);
}

namespace {
TColunaPesquisa coluna(const QString& campo, const QString& texto, int largura) { return {campo, TraduzSemAtalho(texto), largura}; }
int larguraCodigo() { return ContextoGranja.temConfigIntegradora ? 60 : 45; }
// The base loses its shortcut mark while the suffix is translated as it is. "Rações" with suffix
// "Gestação" reads "Rações - Gestação" in Portuguese; an empty suffix adds no dash.
QString comSufixo(const QString& base, const QString& sufixo) {
    return sufixo.isEmpty() ? TraduzSemAtalho(base) : TraduzSemAtalho(base) + QStringLiteral(" - ") + Traduz(sufixo);
}
// Without a connection the right cannot be asked, so inclusion counts as allowed. The edit right
// is fetched because the call returns both, and is not used.
bool podeIncluir(TvdConnection* conexao, const QString& tela) {
    if (!conexao) return true;
    bool inclusao = true, alteracao = true;
    RetornaPermissaoTela(*conexao, tela, inclusao, alteracao);
    return inclusao;
}
QString termoCategoria(const char* palavra) { return Traduz(QLatin1String(palavra), QString::fromLatin1(palavra).toUpper()); }

// Rebuilds the columns, search fields and text fields from nothing, so extra columns must be added
// afterwards. vdTableName must be set beforehand: it decides the LIKE search and, for one
// integrator, whether the animal is titled sow or boar.
void identificacoes(TPresetPesquisa& p, bool pesquisaId2, const QString& prefixo, int largura, bool matriz) {
    p.colunas.clear();
    p.vdSearchFields.clear();
    p.vdTextFields.clear();
    const auto& g = ContextoGranja;
    // Tables other than emrMatriz search with LIKE; emrMatriz does so when flDigitacaoMatriz is
    // "A". The whole name is compared, ignoring case, so "emrMatriz AS M" counts as another table.
    p.vdUseLikeOnSearch = p.vdTableName.compare(QLatin1String("emrMatriz"), Qt::CaseInsensitive) != 0 ||
                          g.flDigitacaoMatriz == QLatin1String("A");
    if (!EhIntegradora(Integradoras::Galdren)) {
        // The prefix goes on the column but not on the text field: "M." gives column "M.Id1" and
        // text field "Id1".
        p.colunas << TColunaPesquisa{prefixo + QStringLiteral("Id1"), RotuloId1(), largura};
        p.vdTextFields << QStringLiteral("Id1");
    } else {
        const bool ehMatriz = p.vdTableName.compare(QLatin1String("emrMatriz"), Qt::CaseInsensitive) == 0;
        const QString titulo = ehMatriz ? termoCategoria("Matriz") : termoCategoria("Reprodutor");
        QString campo = QStringLiteral("ID");
        // The sow routine names the field after the animal, while the general one keeps "ID". The
        // column is 120 wide here whatever `largura` says.
        if (matriz) campo = ehMatriz ? QStringLiteral("Matriz") : QStringLiteral("Reprodutor");
        p.colunas << TColunaPesquisa{prefixo + campo, titulo, 120};
        p.vdTextFields << campo;
    }
    // Search goes by Id1 in both branches, even where another field is displayed.
    p.vdSearchFields << QStringLiteral("Id1");
    if (!g.flID2.startsWith(QLatin1Char('N'))) {
        p.colunas << TColunaPesquisa{prefixo + QStringLiteral("Id2"), RotuloId2(), largura};
        p.vdTextFields << QStringLiteral("Id2");
        // A second identification in use is displayed either way, but searched only when the
        // caller asks for it.
        if (pesquisaId2) p.vdSearchFields << QStringLiteral("Id2");
    }
}
}  // namespace

// The caller supplies the table name and the caption; only the identification part is filled here.
void ConfiguraPesquisaAnimal(TPresetPesquisa& p, bool pesquisaId2) { identificacoes(p, pesquisaId2, {}, 100, false); }

// The caption is used as given, without translation, and the table name must already be in the
// preset.
void ConfiguraPesquisaMatriz(TPresetPesquisa& p, const QString& caption, const QString& prefixo, bool pesquisaId2,
                             const QStringList& colunasExtras) {
    p.vdSearchFormCaption = caption;
    identificacoes(p, pesquisaId2, prefixo, 80, true);
    for (const QString& linha : colunasExtras) {
        const QStringList partes = linha.split(QLatin1Char(';'));
        // Reads the same "field;caption;width" form that Linha() writes. Missing parts do not
        // fail: "Peso" alone gives an empty caption and width 0.
        p.colunas << TColunaPesquisa{partes.value(0), partes.value(1), partes.value(2).toInt()};
    }
}

void ConfiguraPesquisaLote(TPresetPesquisa& p) {
    // With "T" the partner join, the partner column and the order by nmEntidade come together; the
    // order field depends on the join, so change them as one.
    const bool terminacao = ContextoGranja.flSPS == QLatin1String("T");
    p.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Lotes"));
    p.vdTableName = terminacao ? QStringLiteral("emrLote AS L LEFT JOIN evdEntidade AS E ON L.cdEntidade = E.cdEntidade")
                               : QStringLiteral("emrLote AS L");
    p.vdPrimaryKeyName = QStringLiteral("L.cdLote");
    p.colunas = {coluna("nmLote", "Nome", 150), coluna("Situacao", "Situação", 90), coluna("SaldoLote", "Saldo", 45),
                 coluna("Idade", "Idade", 45)};
    if (terminacao) p.colunas << coluna("nmParceiro", "Parceiro", 200);
    p.colunas << coluna("Obs", "Observação", 200);
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("nmLote")};
    p.vdOrderFields = {QStringLiteral("nmLote")};
    if (terminacao) p.vdOrderFields << QStringLiteral("nmEntidade");
}

void ConfiguraPesquisaCausa(TPresetPesquisa& p, TvdConnection* conexao) {
    p.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Causas"));
    p.vdTableName = QStringLiteral("emrCausa");
    p.colunas = {coluna("CA.cdCausa", "Código", 45), coluna("nmCausa", "Nome", 200)};
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("CA.cdCausa"), QStringLiteral("nmCausa")};
    p.vdOrderFields = {QStringLiteral("nmCausa")};
    // The form name is cleared without the right but not filled in with it, so the caller must set
    // it before this call.
    if (!podeIncluir(conexao, QStringLiteral("fmrCadCausaIAE"))) p.vdFormName.clear();
}

// Form name, SQL and LIKE choice are left alone. A preset used earlier for rations would still
// carry the ration form, so start from a fresh one for each kind.
void ConfiguraPesquisaGrupoCobertura(TPresetPesquisa& p) {
    p.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Grupo de Cobertura"));
    p.vdTableName = QStringLiteral("emrGrupoCobertura");
    p.vdPrimaryKeyName = QStringLiteral("cdGrupoCobertura");
    p.colunas = {coluna("cdGrupoCobertura", "Código", 45), coluna("nmGrupoCobertura", "Nome", 280)};
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("cdGrupoCobertura"), QStringLiteral("nmGrupoCobertura")};
    p.vdOrderFields = {QStringLiteral("nmGrupoCobertura")};
}

// Key, search and display share the farm's own code, so what the user types is also what
// identifies the row.
void ConfiguraPesquisaGranja(TPresetPesquisa& p) {
    p.vdSearchFormCaption = TraduzSemAtalho(QStringLiteral("Granjas"));
    p.vdTableName = QStringLiteral("emrEmpresa");
    p.vdPrimaryKeyName = QStringLiteral("cdEmpresa");
    p.colunas = {coluna("cdEmpresa", "Código", 45), coluna("nmEmpresa", "Nome", 280)};
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("cdEmpresa"), QStringLiteral("nmEmpresa")};
    p.vdOrderFields = {QStringLiteral("nmEmpresa")};
}

// Any `tipo` other than "V" or "M", the empty one included, means both kinds and takes the joint
// caption.
void ConfiguraPesquisaVacina(TPresetPesquisa& p, const QString& tipo) {
    p.vdSearchFormCaption = TraduzSemAtalho(tipo == QLatin1String("V")   ? QStringLiteral("Vacinas")
                                   : tipo == QLatin1String("M") ? QStringLiteral("Medicamentos")
                                                                : QStringLiteral("Vacinas/Medicamentos"));
    p.vdTableName = QStringLiteral("emrVacina AS V");
    p.vdPrimaryKeyName = QStringLiteral("V.cdVacina");
    p.colunas = {coluna("V.cdVacina", "Código", larguraCodigo()), coluna("nmVacina", "Nome", 200)};
    // The kind column is added just for the joint list, where rows can differ in it.
    if (tipo != QLatin1String("V") && tipo != QLatin1String("M")) p.colunas << coluna("Tipo", "Tipo", 100);
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("V.cdVacina"), QStringLiteral("nmVacina")};
    p.vdOrderFields = {QStringLiteral("nmVacina")};
}

// The suffix touches the caption alone; it does not narrow the materials listed.
void ConfiguraPesquisaMaterialGranja(TPresetPesquisa& p, const QString& sufixo) {
    p.vdSearchFormCaption = comSufixo(QStringLiteral("Materiais"), sufixo);
    p.vdTableName = QStringLiteral("emrMaterial");
    p.vdPrimaryKeyName = QStringLiteral("cdMaterial");
    p.colunas = {coluna("cdMaterial", "Código", larguraCodigo()), coluna("nmMaterial", "Nome", 200)};
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("cdMaterial"), QStringLiteral("nmMaterial")};
    p.vdOrderFields = {QStringLiteral("nmMaterial")};
}

void ConfiguraPesquisaRacao(TPresetPesquisa& p, const QString& sufixo, TvdConnection* conexao) {
    p.vdSearchFormCaption = comSufixo(QStringLiteral("Rações"), sufixo);
    p.vdTableName = QStringLiteral("efabRacao AS R");
    p.vdPrimaryKeyName = QStringLiteral("R.cdRacao");
    p.colunas = {coluna("cdRacao", "Código", larguraCodigo()), coluna("nmRacao", "Nome", 200)};
    // The alias R declared in vdTableName is repeated in the key and in these fields, so renaming
    // it means changing all of them. The text fields use the bare names.
    p.vdSearchFields = {QStringLiteral("R.cdRacao"), QStringLiteral("nmRacao")};
    p.vdTextFields = {QStringLiteral("cdRacao"), QStringLiteral("nmRacao")};
    p.vdOrderFields = {QStringLiteral("nmRacao")};
    // the register button opens the ration form to include, for who may include rations
    p.vdFormName = podeIncluir(conexao, QStringLiteral("fmrCadRacaoIAE")) ? QStringLiteral("fmrCadRacaoIAE") : QString();
}

// Users search by nuSala and nmSala, while the key and the order use cdSala, which is not
// displayed.
void ConfiguraPesquisaSala(TPresetPesquisa& p, const QString& sufixo) {
    p.vdSearchFormCaption = comSufixo(QStringLiteral("Localizações"), sufixo);
    p.vdTableName = QStringLiteral("emrSala");
    p.vdPrimaryKeyName = QStringLiteral("cdSala");  // a stored room is found again by its key
    QList<TColunaPesquisa> colunas{coluna("nuSala", "Código", 45), coluna("nmSala", "Nome", 150)};
    const QString loc = ContextoGranja.flLocalizacao;
    if (loc == QLatin1String("A") || loc == QLatin1String("M")) {
        // With "A" or "M" the pen count is added; the phase column joins it only when the caption
        // has no suffix.
        if (sufixo.isEmpty()) colunas << coluna("Fase", "Fase", 100);
        colunas << coluna("nuBaias", "Baias", 45);
    }
    p.colunas = colunas;
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("nuSala"), QStringLiteral("nmSala")};
    p.vdOrderFields = {QStringLiteral("cdSala")};
}

void ConfiguraPesquisaSalaSaldo(TPresetPesquisa& p, const QString& sufixo, bool cadastro) {
    p.vdSearchFormCaption = comSufixo(QStringLiteral("Localizações"), sufixo);
    p.vdTableName = QStringLiteral("emrSala");
    p.vdPrimaryKeyName = QStringLiteral("cdSala");
    p.colunas = {coluna("nuSala", "Código", 45), coluna("nmSala", "Nome", 150), coluna("SaldoSalaLote", "Saldo", 45)};
    p.vdSearchFields = p.vdTextFields = {QStringLiteral("nuSala"), QStringLiteral("nmSala")};
    p.vdOrderFields = {QStringLiteral("cdSala")};
    // False clears a form name left from an earlier use of the preset. No insert right is checked
    // here, so the caller decides that through `cadastro`.
    p.vdFormName = cadastro ? QStringLiteral("fmrCadSalaIAE") : QString();
}

// The query takes the place of table and field lists, which are left as they came, as is the form
// caption.
void ConfiguraPesquisaRaca(TPresetPesquisa& p, const QString& sqlRacas) {
    p.vdSQL = sqlRacas;
    p.vdPrimaryKeyName = QStringLiteral("cdRaca");
    // These captions keep their "&".
    p.colunas = {{QStringLiteral("cdRaca"), Traduz(QStringLiteral("Código(s)")), 80},
                 {QStringLiteral("nmRaca"), Traduz(QStringLiteral("Nome")), 150}};
}

// "E" lists buyers and "S" suppliers in the caption; any other value names both. The type changes
// the caption alone, not the table or fields.
void ConfiguraPesquisaEntidadeDocumento(TPresetPesquisa& p, const QString& tipo) {
    p.vdSearchFormCaption = TraduzSemAtalho(tipo == QLatin1String("E")   ? QStringLiteral("Compradores")
                                   : tipo == QLatin1String("S") ? QStringLiteral("Fornecedores")
                                                                : QStringLiteral("Compradores/Fornecedores"));
    p.vdTableName = QStringLiteral("evdEntidade");
    p.vdPrimaryKeyName = QStringLiteral("cdEntidade");
    p.colunas = {coluna("cdEntidade", "Código", 45), coluna("nmEntidade", "Nome", 280)};
    p.vdSearchFields = {QStringLiteral("cdEntidade"), QStringLiteral("nmEntidade")};
    if (EhIntegradora(Integradoras::Pollenta)) {
        p.colunas << coluna("CgcCpf", "CPF/CNPJ", 100);
        // For this integrator the tax number can be searched as well as seen.
        p.vdSearchFields << QStringLiteral("CgcCpf");
    }
    // Copied after the optional field is appended; moved above the test, the text fields would
    // lack CgcCpf.
    p.vdTextFields = p.vdSearchFields;
    p.vdOrderFields = {QStringLiteral("nmEntidade")};
}
