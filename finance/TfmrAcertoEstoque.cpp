/*
 * Builds and runs the entry form for one manual stock adjustment: a base class lays out the
 * controls and moves the data, and two variants supply the product family and the product lookup.
 * PreencheCampos loads a saved row into the controls, Dados turns the controls back into a
 * TAcertoEstoque, and GravaDados sends that to an insert or an update according to Operacao(). The
 * table, the key and the product, date, quantity and type columns come from Familia(), while the
 * reason is read from deObsAcerto in both variants. The lookup has to be configured before the
 * inherited screen preparation runs, which PreparaTela takes care of.
 */
#include "finance/TfmrAcertoEstoque.h"

#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QLabel>

namespace {
// Row n of the form starts at kTopo + n * kLinha, so the quantity, row 2, sits 54 pixels below the
// date.
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;
constexpr int kLinha = 27;
constexpr int kCampo = 140;
}  // namespace

TfmrAcertoEstoque::TfmrAcertoEstoque(QWidget* parent) : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("fmrAcertoEstoque"));
    setWindowTitle(QStringLiteral("Acerto de estoque"));
    resize(500, kTopo + 6 * kLinha + 150);
    QWidget* p = vdPanel1;
    dtAcerto = CriaControle<TvdDate>(p, "dtAcerto", 110);
    stData = CriaRotulo(p, "stData", QStringLiteral("&Data do Acerto"), dtAcerto, 12, kTopo, 125, kCampo, true);
    stData->SetvdRequiredField(true);
    seProdutoAcerto = CriaControle<TvdSearch>(p, "seProdutoAcerto", 330);
    stProdutoAcerto = CriaRotulo(p, "stProdutoAcerto", QStringLiteral("Material"), seProdutoAcerto, 12, kTopo + kLinha, 125, kCampo);
    stProdutoAcerto->SetvdRequiredField(true);
    // The variants settle the decimals afterwards: none for materials, three for vaccines.
    moqtMovAcerto = CriaNumero(p, "moqtMovAcerto", 0, 110, 12);
    stQuantidade = CriaRotulo(p, "stQuantidade", QStringLiteral("&Quantidade"), moqtMovAcerto, 12, kTopo + 2 * kLinha, 125, kCampo, true);
    stQuantidade->SetvdRequiredField(true);
    lbUnidade = new QLabel(p);
    lbUnidade->setObjectName(QStringLiteral("lbUnidade"));
    lbUnidade->setGeometry(kCampo + 116, kTopo + 2 * kLinha + 2, 120, 18);
    rgTipoAcerto = new TvdRadioGroup(p);
    rgTipoAcerto->setObjectName(QStringLiteral("rgTipoAcerto"));
    rgTipoAcerto->SetColumns(2);
    // The order matters: Dados reads index 1 as an entry and PreencheCampos selects index 0 for an
    // exit.
    rgTipoAcerto->SetItems({QStringLiteral("&Saída"), QStringLiteral("&Entrada")});
    rgTipoAcerto->SetItemIndex(0);
    rgTipoAcerto->setGeometry(kCampo, kTopo + 3 * kLinha, 220, 30);
    edObservacao = CriaControle<TvdEdit>(p, "edObservacao", 330);
    edObservacao->setMaxLength(kTamanhoMotivoAcerto);
    stObservacao = CriaRotulo(p, "stObservacao", QStringLiteral("Motivo"), edObservacao, 12, kTopo + 4 * kLinha + 8, 125, kCampo);
    stObservacao->SetvdRequiredField(true);
    gbAtencao = new TGroupBox(QStringLiteral("ATENÇÃO"), p);
    gbAtencao->setObjectName(QStringLiteral("gbAtencao"));
    gbAtencao->setGeometry(12, kTopo + 5 * kLinha + 14, 470, 84);
    lbAtencao = new QLabel(QStringLiteral("NÃO usar esta opção para corrigir erros de digitação ou de coleta de informações. "
                                          "O mau uso do acerto de estoque pode \"mascarar\" resultados."),
                           gbAtencao);
    lbAtencao->setObjectName(QStringLiteral("lbAtencao"));
    lbAtencao->setWordWrap(true);
    lbAtencao->setGeometry(10, 20, 450, 56);
    lbAtencao->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    PrimeiroControle = dtAcerto;
}

// Familia() is pure virtual in this class, so the base constructor cannot ask for it; the table,
// the key and the limit of the reason's length are therefore set here, once the variant exists.
void TfmrAcertoEstoque::SetaInfoTabela() {
    SetNomeTabela(Familia().tabela);
    SetCampoChave(Familia().chave);
    LimitaPelaColuna(edObservacao, Familia().tabela, QStringLiteral("deObsAcerto"));
}

// The variant's lookup and its connection come first, so the inherited preparation already finds
// the product field ready. The product label and the window title then take the family's
// translated word.
void TfmrAcertoEstoque::PreparaTela() {
    PreparaPesquisaProduto();
    seProdutoAcerto->SetvdConnection(Ciclo.Conexao());
    TfvdFormConfirmarCancelarCad2002::PreparaTela();
    const QString palavra = Traduz(Familia().palavra);
    stProdutoAcerto->setText(palavra);
    setWindowTitle(Traduz(QStringLiteral("Acerto de estoque de ")) + palavra);
}

// The quantity goes out as typed and the direction travels apart in entrada: an exit of 5 gives
// quantidade 5 and entrada false.
TAcertoEstoque TfmrAcertoEstoque::Dados() const {
    TAcertoEstoque a;
    a.cdProduto = CodigoEscolhido(seProdutoAcerto, Familia().produto.toLatin1().constData());
    a.data = dtAcerto->GetData();
    a.quantidade = moqtMovAcerto->GetValor();
    a.entrada = rgTipoAcerto->ItemIndex() == 1;
    a.motivo = edObservacao->text();
    return a;
}

// Without a loaded row the controls are left alone, and a missing or NULL product, date, quantity
// or reason leaves its own control unchanged.
void TfmrAcertoEstoque::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TFamiliaAcerto& f = Familia();
    const TvdField produto = dsDadosCad->FindField(f.produto);
    if (produto.Existe() && !produto.IsNull()) seProdutoAcerto->PesquisaCodigo(produto.AsString().trimmed());
    const TvdField data = dsDadosCad->FindField(f.data);
    if (data.Existe() && !data.IsNull()) dtAcerto->SetData(data.AsDate());
    // The owner's list shows the quantity without its sign.
    const TvdField qt = dsDadosCad->FindField(f.quantidade);
    // A stored -5 is shown as 5; the direction is taken from the type column below, not from this
    // sign.
    if (qt.Existe() && !qt.IsNull()) moqtMovAcerto->SetValor(qAbs(qt.AsFloat()));
    const TvdField tipo = dsDadosCad->FindField(f.tipo);
    // Only a type of "0" selects the exit; a missing column or another text selects the entry.
    rgTipoAcerto->SetItemIndex(tipo.Existe() && tipo.AsString().trimmed() == QLatin1String("0") ? 0 : 1);
    const TvdField motivo = dsDadosCad->FindField(QStringLiteral("deObsAcerto"));
    if (motivo.Existe() && !motivo.IsNull()) edObservacao->setText(motivo.AsString().trimmed());
}

void TfmrAcertoEstoque::LimpaCampos() {
    // The date stays for the next adjustment.
    seProdutoAcerto->clear();
    moqtMovAcerto->Clear();
    edObservacao->clear();
    rgTipoAcerto->SetItemIndex(0);
    dtAcerto->setFocus(Qt::OtherFocusReason);
}

// An inclusion keeps the key returned by the insert through SetCodigo, an alteration addresses the
// row by PegaValorChave(), and another operation writes nothing here.
void TfmrAcertoEstoque::GravaDados() {
    TfvdFormConfirmarCancelarCad2002::GravaDados();
    const TAcertoEstoque a = Dados();
    if (Operacao() == QLatin1Char('I')) SetCodigo(InsereAcertoEstoque(*Ciclo.Conexao(), Familia(), a));
    else if (Operacao() == QLatin1Char('A')) AlteraAcertoEstoque(*Ciclo.Conexao(), Familia(), PegaValorChave(), a);
}

// ---- materials -----------------------------------------------------------------------------------

TfmrAcertoEstoqueAlmoxarifado::TfmrAcertoEstoqueAlmoxarifado(QWidget* parent) : TfmrAcertoEstoque(parent) {
    setObjectName(QStringLiteral("fmrAcertoEstoqueAlmoxarifado"));
    // Shown until PreparaPesquisaProduto puts the translated word in its place.
    lbUnidade->setText(QStringLiteral("unidades"));
}

// The preset describes the search window and its columns; the query is then assigned on top of it,
// so the order of these two steps must stay.
void TfmrAcertoEstoqueAlmoxarifado::PreparaPesquisaProduto() {
    TPresetPesquisa p;
    ConfiguraPesquisaMaterialGranja(p, {});
    p.vdSearchFormCaption = QStringLiteral("Material");
    p.vdPrimaryKeyName = QStringLiteral("cdMaterial");
    // The search covers code and name, although the result list shows the name alone.
    p.vdSearchFields = {QStringLiteral("cdMaterial"), QStringLiteral("nmMaterial")};
    p.colunas = {{QStringLiteral("nmMaterial"), QStringLiteral("Material"), 250}};
    // Every material of the database, active or not.
    QStringList sql;
    mrSQLFirebird.SQLSeek(sql, QStringLiteral("emrMaterial"), {QStringLiteral("nmMaterial")}, {QStringLiteral("*")}, {}, {});
    AplicaPresetPesquisa(seProdutoAcerto, p);
    // Line by line: the lookup adds its condition before the ORDER BY line.
    seProdutoAcerto->Config.vdSQL = sql;
    moqtMovAcerto->SetvdDecimals(0);
    lbUnidade->setText(Traduz(QStringLiteral("unidades")));
}

// ---- vaccines and medicines ----------------------------------------------------------------------

TfmrAcertoEstoqueVacina::TfmrAcertoEstoqueVacina(QWidget* parent) : TfmrAcertoEstoque(parent) {
    setObjectName(QStringLiteral("fmrAcertoEstoqueVacina"));
    lbUnidade->clear();
    moqtMovAcerto->SetvdDecimals(3);
    // Hooked once in the constructor, so the unit label follows each later lookup of the product.
    seProdutoAcerto->vdAfterLookup = [this](QObject*) { seProdutoAcertovdAfterLookup(); };
}

void TfmrAcertoEstoqueVacina::PreparaPesquisaProduto() {
    TPresetPesquisa p;
    ConfiguraPesquisaVacina(p, {});
    QStringList sql;
    // The last argument is true only for an inclusion, so the query depends on the operation and
    // has to be built when the screen is prepared, not in the constructor.
    mrSQLFirebird.RetornaVacinas(sql, QStringLiteral("A"), {}, {}, QStringLiteral("flTipo DESC, nmVacina"), false,
                                 Operacao() == QLatin1Char('I'));
    AplicaPresetPesquisa(seProdutoAcerto, p);
    seProdutoAcerto->Config.vdSQL = sql;
    moqtMovAcerto->SetvdDecimals(3);
}

// An emptied product field also empties the unit, so the label never keeps the unit of the
// previous product. A result without the UnidadeConsumo column gives a blank label too.
void TfmrAcertoEstoqueVacina::seProdutoAcertovdAfterLookup() {
    if (seProdutoAcerto->text().trimmed().isEmpty()) {
        lbUnidade->clear();
        return;
    }
    const TvdField unidade = seProdutoAcerto->RetornaCampo(QStringLiteral("UnidadeConsumo"));
    lbUnidade->setText(unidade.Existe() ? RotuloUnidadeAcerto(unidade.AsString()) : QString());
}
