/*
 * Edits vaccines and medicines in emrVacina: type, phases of use, units, opening stock and cost,
 * withdrawal period and deactivation. PreparaTela fits the form to the farm's globals and the
 * operation, after which rgTipoClick and seUnidadeCompravdAfterLookup keep captions and panels in
 * step with the type and units. Hidden panels carry meaning, since Dados and the validation
 * replace their fields by neutral values. PreencheCampos keeps the loaded values in Carregada,
 * which the stock validation and the update receive. FormClose stores the chosen decimals.
 */
#include "registrations/TfmrCadVacinaIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/herd/GuardaTarefas.h"
#include "core/herd/Integradora.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "ui/controls/BotaoComMarca.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/controls/vdImagens.h"
#include "ui/util/FormHelpers.h"

#include <QLabel>


namespace {

// With the gap of 8 the buttons advance by 86, so all six end at 508, inside the 584-pixel panel.
constexpr int kLarguraBotao = 78;
constexpr int kTopo = 40;

// Fields made here may be left empty.
TvdMoney* numero(QWidget* pai, const char* nome, int decimais) {
    auto* m = new TvdMoney(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->SetvdDecimals(decimais);
    m->SetvdPermitionToEmpty(true);
    return m;
}

// The caption is read as UTF-8 because it may carry accents. A null control gives a label that
// leads the focus nowhere.
TvdStaticText* rotulo(QWidget* pai, const char* nome, const char* texto, QWidget* controle) {
    auto* s = new TvdStaticText(QString::fromUtf8(texto), pai);
    s->setObjectName(QString::fromLatin1(nome));
    if (controle) s->SetFocusControl(controle);
    return s;
}

// The unit can be looked up by code or name, but the field shows the name; code that needs the key
// must ask RetornaCampo for cdUnidade. The grid entries pack column, heading and width into one
// string.
void configuraUnidade(TvdSearch* s) {
    s->Config.vdTableName = QStringLiteral("emrUnidade");
    s->Config.vdPrimaryKeyName = QStringLiteral("cdUnidade");
    s->Config.vdSearchFields = {QStringLiteral("cdUnidade"), QStringLiteral("nmUnidade")};
    s->Config.vdTextFields = {QStringLiteral("nmUnidade")};
    s->Config.vdOrderFields = {QStringLiteral("nmUnidade")};
    s->Config.vdGridFields = {QStringLiteral("cdUnidade;Código;45"), QStringLiteral("nmUnidade;Unidade;100")};
    s->vdSearchFormCaption = QStringLiteral("Unidades");
}

}  // namespace

TfmrCadVacinaIAE::TfmrCadVacinaIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadGrid(parent) {
    setObjectName(QStringLiteral("fmrCadVacinaIAE"));
    setWindowTitle(QStringLiteral("Vacina/Medicamento"));
    resize(620, 720);
    QWidget* p = vdPanel1;

    rgTipo = new TvdRadioGroup(p);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    rgTipo->SetColumns(2);
    rgTipo->SetItems({QStringLiteral("&Medicamento"), QStringLiteral("&Vacina")});
    // Index 0 is medicine and 1 is vaccine; Vacina() and PreencheCampos depend on this order.
    rgTipo->SetItemIndex(0);
    rgTipo->setGeometry(10, kTopo, 260, 30);
    rgTipo->OnClick = [this] { rgTipoClick(); };

    ednmVacina = new TvdEdit(p);
    ednmVacina->setObjectName(QStringLiteral("ednmVacina"));
    ednmVacina->setMaxLength(100);
    stNome = rotulo(p, "stNome", "&Nome", ednmVacina);
    stNome->SetvdRequiredField(true);
    stNome->vdGenero = geFeminino;
    stNome->setGeometry(10, kTopo + 38, 118, 21);
    ednmVacina->setGeometry(130, kTopo + 38, 350, 21);
    edPrincipioAtivo = new TvdEdit(p);
    edPrincipioAtivo->setObjectName(QStringLiteral("edPrincipioAtivo"));
    edPrincipioAtivo->setMaxLength(30);
    stPrincipioAtivo = rotulo(p, "stPrincipioAtivo", "&Princípio Ativo", edPrincipioAtivo);
    stPrincipioAtivo->SetvdRequiredField(true);
    stPrincipioAtivo->setGeometry(10, kTopo + 64, 118, 21);
    edPrincipioAtivo->setGeometry(130, kTopo + 64, 230, 21);

    gbFases = new TGroupBox(QString(), p);
    gbFases->setObjectName(QStringLiteral("gbFases"));
    gbFases->setGeometry(10, kTopo + 94, 600, 92);
    pnBotoesFase = new QWidget(gbFases);
    pnBotoesFase->setObjectName(QStringLiteral("pnBotoesFase"));
    pnBotoesFase->setGeometry(8, 16, 584, 72);
    // The picture button toggles its box, except when the box is disabled, so a locked phase
    // cannot be changed through the picture. The handler copies the pointer after
    // CriaBotaoComMarca has filled the member.
    auto cria = [&](const char* nomeBotao, const char* caption, const char* nomeCaixa, TvdCheckBox*& caixa) {
        TvdBitBtn* b = CriaBotaoComMarca(pnBotoesFase, nomeBotao, caption, nomeCaixa, caixa, kLarguraBotao, 44);
        TvdCheckBox* c = caixa;
        b->OnClick = [c] {
            if (c->isEnabled()) c->SetChecked(!c->Checked());
        };
        return b;
    };
    btReproducao = cria("btReproducao", "Reprodução", "ckReproducao", ckReproducao);
    btMaternidade = cria("btMaternidade", "Maternidade", "ckMaternidade", ckMaternidade);
    btPreCreche = cria("btPreCreche", "Pré-Creche", "ckPreCreche", ckPreCreche);
    btCreche = cria("btCreche", "Creche", "ckCreche", ckCreche);
    btRecria = cria("btRecria", "Recria", "ckRecria", ckRecria);
    btTerminacao = cria("btTerminacao", "Terminação", "ckTerminacao", ckTerminacao);
    ckMaternidade->OnClick = [this] { ckMaternidadeClick(); };

    rgTipoVacinaMaternidade = new TvdRadioGroup(p);
    rgTipoVacinaMaternidade->setObjectName(QStringLiteral("rgTipoVacinaMaternidade"));
    rgTipoVacinaMaternidade->SetColumns(3);
    rgTipoVacinaMaternidade->SetItems({QStringLiteral("Matriz"), QStringLiteral("Leitões"), QStringLiteral("Matriz + Leitões")});
    // Sow plus piglets is the starting choice, which Dados writes as 'A'.
    rgTipoVacinaMaternidade->SetItemIndex(2);
    rgTipoVacinaMaternidade->setGeometry(10, kTopo + 190, 600, 28);
    rgTipoVacinaMaternidade->hide();

    pnDetalhes = new TvdPanel(p);
    pnDetalhes->setObjectName(QStringLiteral("pnDetalhes"));
    pnDetalhes->setGeometry(10, kTopo + 222, 600, 54);
    seUnidadeCompra = new TvdSearch(pnDetalhes);
    seUnidadeCompra->setObjectName(QStringLiteral("seUnidadeCompra"));
    seUnidadeConsumo = new TvdSearch(pnDetalhes);
    seUnidadeConsumo->setObjectName(QStringLiteral("seUnidadeConsumo"));
    // Both searches share one handler, which tells them apart by the sender.
    for (TvdSearch* s : {seUnidadeCompra, seUnidadeConsumo}) {
        configuraUnidade(s);
        s->vdAfterLookup = [this](QObject* sender) { seUnidadeCompravdAfterLookup(sender); };
    }
    stUnidadeCompra = rotulo(pnDetalhes, "stUnidadeCompra", "Unidade de compra", seUnidadeCompra);
    stUnidadeCompra->SetvdRequiredField(true);
    stUnidadeConsumo = rotulo(pnDetalhes, "stUnidadeConsumo", "Unidade de consumo", seUnidadeConsumo);
    stUnidadeConsumo->SetvdRequiredField(true);
    stUnidadeCompra->setGeometry(0, 2, 240, 21);
    seUnidadeCompra->setGeometry(250, 2, 200, 21);
    stUnidadeConsumo->setGeometry(0, 29, 240, 21);
    seUnidadeConsumo->setGeometry(250, 29, 200, 21);

    pnRelacaoUnidade = new TvdPanel(p);
    pnRelacaoUnidade->setObjectName(QStringLiteral("pnRelacaoUnidade"));
    pnRelacaoUnidade->setGeometry(10, 0, 600, 26);
    moRelacao = numero(pnRelacaoUnidade, "moRelacao", 0);
    stRelacao = rotulo(pnRelacaoUnidade, "stRelacao", "", moRelacao);
    stRelacao->SetvdRequiredField(true);
    stRelacao->setGeometry(0, 2, 300, 21);
    moRelacao->setGeometry(310, 2, 60, 21);
    stSufix = new QLabel(pnRelacaoUnidade);
    stSufix->setObjectName(QStringLiteral("stSufix"));
    stSufix->setGeometry(376, 4, 150, 18);
    // Shown only while the two units differ; hidden, it stands for a ratio of 1.
    pnRelacaoUnidade->hide();

    pnEstoque = new TvdPanel(p);
    pnEstoque->setObjectName(QStringLiteral("pnEstoque"));
    pnEstoque->setGeometry(10, 0, 600, 84);
    moEstoqueInicial = numero(pnEstoque, "moEstoqueInicial", 2);
    moCustoInicial = numero(pnEstoque, "moCustoInicial", 2);
    moCustoInicial->SetvdSufix(QStringLiteral("R$"));
    edEstoqueMin = numero(pnEstoque, "edEstoqueMin", 2);
    stEstoqueInicial = rotulo(pnEstoque, "stEstoqueInicial", "Estoque &inicial", moEstoqueInicial);
    stCustoInicial = rotulo(pnEstoque, "stCustoInicial", "Custo ini&cial", moCustoInicial);
    stEstoqueMin = rotulo(pnEstoque, "stEstoqueMin", "Estoque mí&nimo", edEstoqueMin);
    stUnidadeEstoque = new QLabel(pnEstoque);
    stUnidadeEstoque->setObjectName(QStringLiteral("stUnidadeEstoque"));
    stUnidadeMinimo = new QLabel(pnEstoque);
    stUnidadeMinimo->setObjectName(QStringLiteral("stUnidadeMinimo"));
    stEstoqueInicial->setGeometry(0, 2, 118, 21);
    moEstoqueInicial->setGeometry(120, 2, 110, 21);
    stUnidadeEstoque->setGeometry(236, 4, 90, 18);
    stCustoInicial->setGeometry(0, 29, 118, 21);
    moCustoInicial->setGeometry(120, 29, 110, 21);
    stEstoqueMin->setGeometry(0, 56, 118, 21);
    edEstoqueMin->setGeometry(120, 56, 110, 21);
    stUnidadeMinimo->setGeometry(236, 58, 90, 18);
    // Builds one decimals counter: a read-only box moved by its arrows between the given minimum
    // and 5, and linked to the value whose decimals it governs. The label, box and arrows are
    // references, so the call fills the members.
    auto casas = [&](const char* nomeRotulo, const char* nomeEdit, QLabel*& lb, TvdMoney*& mo, TvdUpDown*& ud, TvdMoney* valor,
                     int y, int minimo) {
        lb = new QLabel(Traduz(QStringLiteral("Casas decimais")), pnEstoque);
        lb->setObjectName(QString::fromLatin1(nomeRotulo));
        lb->setGeometry(380, y + 2, 100, 18);
        mo = numero(pnEstoque, nomeEdit, 0);
        mo->setGeometry(484, y, 30, 21);
        mo->setReadOnly(true);
        ud = new TvdUpDown(pnEstoque);
        ud->Min = minimo;
        ud->Max = 5;
        ud->SetAssociate(mo);
        ud->SetvdLinkedEdit(valor);
        ud->setGeometry(514, y, 16, 21);
    };
    // Quantities go from 1 to 5 decimals with UpDown2, costs from 2 to 5 with UpDown1. The arrows
    // are numbered against the order of the calls, so check which one is meant before changing a
    // handler.
    casas("stCasasQuantidade", "moCasasDecimaisQuantidade", stCasasQuantidade, moCasasDecimaisQuantidade, UpDown2,
          moEstoqueInicial, 2, 1);
    casas("stCasasValor", "moCasasDecimaisValor", stCasasValor, moCasasDecimaisValor, UpDown1, moCustoInicial, 29, 2);
    LigaUpDown(UpDown1);
    LigaUpDown(UpDown2);
    connect(UpDown1, &TvdUpDown::Click, this, [this](bool c) { UpDown1Click(c); });
    connect(UpDown2, &TvdUpDown::Click, this, [this](bool c) { UpDown2Click(c); });

    pnCarencia = new TvdPanel(p);
    pnCarencia->setObjectName(QStringLiteral("pnCarencia"));
    pnCarencia->setGeometry(8, 0, 290, 26);
    moCarencia = numero(pnCarencia, "moCarencia", 0);
    moCarencia->SetMaxLength(2);
    moCarencia->SetvdSufix(QStringLiteral("dias"));
    stCarencia = rotulo(pnCarencia, "stCarencia", "Período de &carência", moCarencia);
    stCarencia->setGeometry(2, 2, 128, 21);
    moCarencia->setGeometry(132, 2, 80, 21);

    pnDesativar = new TvdPanel(p);
    pnDesativar->setObjectName(QStringLiteral("pnDesativar"));
    pnDesativar->setGeometry(10, 0, 600, 24);
    cbDesativar = new TvdCheckBox(pnDesativar);
    cbDesativar->setObjectName(QStringLiteral("cbDesativar"));
    cbDesativar->setGeometry(0, 2, 500, 20);

    gridDados->AddColumn(QStringLiteral("Codigo"), QStringLiteral("Código"), 45);
    gridDados->AddColumn(QStringLiteral("Nome"), QStringLiteral("Nome"), 300);
    gridDados->AddColumn(QStringLiteral("flTipo"), QStringLiteral("Tipo"), 60);
    lbTitulo->setText(QStringLiteral("Vacinas/Medicamentos já cadastrados"));
    // The panels created at y = 0 get their real place here.
    empilhaPaineis();
}

void TfmrCadVacinaIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadGrid::FormCreate();
    m_alturaCheia = height();
}

// Position is the key here: pair i answers to bit i of the phases in use, to entry i of the
// picture and flag arrays, and to v.fases[i] in Dados. Reordering the pairs alone would save
// phases under the wrong names.
QList<QPair<TvdBitBtn*, TvdCheckBox*>> TfmrCadVacinaIAE::fases() const {
    return {{btReproducao, ckReproducao}, {btMaternidade, ckMaternidade}, {btPreCreche, ckPreCreche},
            {btCreche, ckCreche},         {btRecria, ckRecria},           {btTerminacao, ckTerminacao}};
}

bool TfmrCadVacinaIAE::Vacina() const { return rgTipo->ItemIndex() == 1; }

// The lower panels follow the details panel, 4 pixels apart.
void TfmrCadVacinaIAE::empilhaPaineis() {
    // With the details at 262 and 54 high, the next panel starts at 320. While the ratio is hidden
    // the stock takes 320, the withdrawal period 408 and the deactivation box 438; showing the
    // ratio pushes each of them down by 30. A hidden withdrawal panel is still moved but takes no
    // room, so the deactivation box rises to 408. Call this again after changing the visibility of
    // either panel or moving the details.
    int y = pnDetalhes->y() + pnDetalhes->height() + 4;
    if (!pnRelacaoUnidade->isHidden()) {
        pnRelacaoUnidade->move(pnRelacaoUnidade->x(), y);
        y += pnRelacaoUnidade->height() + 4;
    }
    pnEstoque->move(pnEstoque->x(), y);
    y += pnEstoque->height() + 4;
    pnCarencia->move(pnCarencia->x(), y);
    if (!pnCarencia->isHidden()) y += pnCarencia->height() + 4;
    pnDesativar->move(pnDesativar->x(), y);
}

void TfmrCadVacinaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrVacina"));
    SetCampoChave(QStringLiteral("cdVacina"));
    CampoNome = QStringLiteral("nmVacina");
    ControleNome = rgTipo;
    ControleChave = nullptr;
}

void TfmrCadVacinaIAE::AbreDadosCadastrados() {
    qyDados.Close();
    qyDados.SQL().clear();
    // The aliases match the column names given to the grid in the constructor.
    qyDados.SQL() << QStringLiteral("SELECT cdVacina AS Codigo, nmVacina AS Nome, flTipo FROM emrVacina ORDER BY nmVacina");
    qyDados.Open();
}

void TfmrCadVacinaIAE::PreparaTela() {
    m_traducao = vdAplicacao.GetMultiLanguage();
    const TGlobaisGranja& g = ContextoGranja;
    moCustoInicial->SetvdSufix(Traduz(QStringLiteral("R$")));
    moCarencia->SetvdSufix(Traduz(QStringLiteral("dias")));
    // The counter, the arrows' position and the field's own decimals are three copies of one
    // number and must start equal, or the first click would step from a different value than the
    // one shown.
    moCasasDecimaisValor->SetValor(g.nuCasasDecVlCompraVacina);
    UpDown1->SetPosition(g.nuCasasDecVlCompraVacina);
    moCustoInicial->SetvdDecimals(g.nuCasasDecVlCompraVacina);
    moCasasDecimaisQuantidade->SetValor(g.nuCasasDecQtCompraVacina);
    UpDown2->SetPosition(g.nuCasasDecQtCompraVacina);
    moEstoqueInicial->SetvdDecimals(g.nuCasasDecQtCompraVacina);
    // The minimum stock shares the quantity decimals, though the arrows are linked to the opening
    // stock.
    edEstoqueMin->SetvdDecimals(g.nuCasasDecQtCompraVacina);
    // The single-phase branch below takes height off, so the form has to return to its full size
    // before being prepared again.
    if (m_alturaCheia) resize(width(), m_alturaCheia);
    // The unit searches need the connection before any PesquisaCodigo is made on them.
    for (TvdSearch* s : {seUnidadeCompra, seUnidadeConsumo}) s->SetvdConnection(Ciclo.Conexao());

    TfmrFormConfirmarCancelarCadGrid::PreparaTela();

    // With the period hidden, Dados saves zero days.
    pnCarencia->setVisible(!m_traducao);
    // Only the phases some farm of the database runs.
    const unsigned usadas = RetornaFasesGranja(*Ciclo.Conexao());
    static const char* bitmaps[] = {"FASE_REP_PEQ", "FASE_MAT_PEQ", "FASE_PRE_PEQ", "FASE_CRE_PEQ", "FASE_REC_PEQ", "FASE_TER_PEQ"};
    int i = 0, x = 0;
    // Bit i of the mask decides pair i: a mask of 5 has bits 0 and 2 set, so breeding and
    // pre-nursery are shown, at x = 0 and 86. The index advances before the skip, which keeps it
    // aligned with the pairs when a phase is hidden.
    for (auto [b, c] : fases()) {
        const bool usada = usadas & (1u << i);
        if (usada && !ImagemRecurso(QString::fromLatin1(bitmaps[i])).isNull())
            CarregaBitmapsBotao(b, QString::fromLatin1(bitmaps[i]), {}, {});
        ++i;
        b->setVisible(usada);
        c->setVisible(usada);
        if (!usada) continue;
        b->move(x, 0);
        c->move(x + 36, 50);
        x += kLarguraBotao + 8;
    }
    const bool incluindo = Operacao() == QLatin1Char('I');
    if (incluindo) {
        // On insertion these two set-ups get a phase ticked in advance; the user can still change
        // it.
        if (g.flSPS == QLatin1String("H") && g.flPreCreche == QLatin1String("N")) ckCreche->SetChecked(true);
        if (g.flSPS == QLatin1String("T") && g.flRecria == QLatin1String("N") && g.flCreche == QLatin1String("N"))
            ckTerminacao->SetChecked(true);
    }
    if (g.flSPS == QLatin1String("I")) {
        // One phase only: the phase choice goes away and the form shrinks.
        const int altura = gbFases->height() + rgTipoVacinaMaternidade->height();
        // The form gives back the height of both groups, 92 + 28 = 120 pixels.
        gbFases->hide();
        rgTipoVacinaMaternidade->hide();
        // Ticked in code because the boxes can no longer be reached and the validation demands at
        // least one phase.
        ckReproducao->SetChecked(true);
        // The details move up to y = 125 (134 - 9); the panels under them follow when
        // empilhaPaineis runs below.
        pnDetalhes->move(pnDetalhes->x(), gbFases->y() - 9);
        resize(width(), height() - altura);
    }
    pnDesativar->setVisible(!incluindo);
    empilhaPaineis();
    // On a change, a record marked as the integrator's keeps its type, name, units, ratio and
    // phases locked, while stock, cost, withdrawal period and deactivation stay open. The column
    // is looked for with FindField and Existe because the table may not have it.
    if (Operacao() == QLatin1Char('A') && dsDadosCad) {
        const TvdField integradora = dsDadosCad->FindField(QStringLiteral("flIntegradora"));
        if (integradora.Existe() && integradora.AsString().trimmed() == QLatin1String("S")) {
            for (QWidget* w : std::initializer_list<QWidget*>{rgTipo, ednmVacina, seUnidadeCompra, seUnidadeConsumo, moRelacao,
                                                               gbFases, rgTipoVacinaMaternidade})
                w->setEnabled(false);
        }
    }
    // The generic integrity list is emptied for the deletion; ExcluiDados asks VacinaEmUso itself.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity.clear();
}

void TfmrCadVacinaIAE::presetaUnidades() {
    // The integrator's installations in language 4 buy and apply in millilitres.
    const QString idioma = vdAplicacao.OnFlagIdioma ? vdAplicacao.OnFlagIdioma() : QString();
    const QString cd = EhIntegradora(Integradoras::Galdren) && idioma == QLatin1String("4") ? QStringLiteral("2") : QStringLiteral("1");
    // The handler is taken off during the search, since with the first unit set and the second
    // still empty it would run on a half-filled pair. A moved-from handler has no guaranteed
    // state, so it is cleared explicitly before the search and put back afterwards.
    for (TvdSearch* s : {seUnidadeCompra, seUnidadeConsumo}) {
        auto evento = std::move(s->vdAfterLookup);
        s->vdAfterLookup = nullptr;
        s->PesquisaCodigo(cd);
        s->vdAfterLookup = std::move(evento);
    }
    // One refresh with both units in place. The null sender means that code, not the user, asks
    // for it, so the focus does not move.
    seUnidadeCompravdAfterLookup(nullptr);
}

void TfmrCadVacinaIAE::FormShow() {
    TfmrFormConfirmarCancelarCadGrid::FormShow();
    // The units come first because rgTipoClick rewrites the ratio sentence only when a purchase
    // unit is present.
    if (Operacao() == QLatin1Char('I')) presetaUnidades();
    rgTipoClick();
}

void TfmrCadVacinaIAE::FormClose() {
    // Whatever was done, the decimals chosen stay for the next time.
    const int qt = int(moCasasDecimaisQuantidade->GetValor()), vl = int(moCasasDecimaisValor->GetValor());
    // The globals change only after the database write has succeeded, so a failure leaves them
    // with the old decimals. The error is shown and swallowed, and the form still closes. Without
    // a connection just the globals are updated, and the next PreparaTela starts from them.
    try {
        if (Ciclo.Conexao()) GravaCasasDecimaisVacina(*Ciclo.Conexao(), qt, vl);
        ContextoGranja.nuCasasDecQtCompraVacina = qt;
        ContextoGranja.nuCasasDecVlCompraVacina = vl;
    } catch (const std::exception& e) {
        ::MensagemErro(MensagemDaExcecao(e));
    }
    TfmrFormConfirmarCancelarCadGrid::FormClose();
}

// An empty search or a missing connection gives a default unit without going to the database.
// Otherwise the code of the selected row is used, not the name on display.
TUnidadeVacina TfmrCadVacinaIAE::unidade(TvdSearch* s) const {
    if (s->text().trimmed().isEmpty() || !Ciclo.Conexao()) return {};
    return LeUnidadeVacina(*Ciclo.Conexao(), s->RetornaCampo(QStringLiteral("cdUnidade")).AsString().trimmed());
}

// Rewrites every sentence that names the product, because the Portuguese wording changes with its
// type. It also runs from FormShow, so the captions are right before the first click.
void TfmrCadVacinaIAE::rgTipoClick() {
    const bool vacina = Vacina();
    const auto t = [](const char* s) { return QLatin1Char(' ') + Traduz(QString::fromUtf8(s)) + QLatin1Char(' '); };
    gbFases->setTitle(vacina ? t("Marque a(s) fase(s) onde essa vacina é utilizada na granja")
                             : t("Marque a(s) fase(s) onde esse medicamento é utilizado na granja"));
    stUnidadeCompra->setText(vacina ? t("Essa vacina é comprada em") : t("Esse medicamento é comprado em"));
    stUnidadeConsumo->setText(vacina ? t("Essa vacina é aplicada em") : t("Esse medicamento é aplicado em"));
    cbDesativar->SetCaption(vacina ? Traduz(QStringLiteral("Desativar o uso dessa vacina em todo o sistema"))
                                   : Traduz(QStringLiteral("Desativar o uso desse medicamento em todo o sistema")));
    // Only medicines have an active ingredient. Hiding the field is enough to drop it, since Dados
    // then sends an empty string.
    stPrincipioAtivo->setVisible(!vacina);
    edPrincipioAtivo->setVisible(!vacina);
    // For a vaccine the withdrawal period moves to the left margin; for a medicine it stands at
    // 318.
    pnCarencia->move(vacina ? 8 : 318, pnCarencia->y());
    // The ratio sentence mentions the type too. The test avoids a refresh before a purchase unit
    // has been chosen.
    if (!seUnidadeCompra->text().trimmed().isEmpty()) seUnidadeCompravdAfterLookup(nullptr);
}

// Only the visibility changes; the choice is kept, and Dados reads it even when the group is
// hidden.
void TfmrCadVacinaIAE::ckMaternidadeClick() { rgTipoVacinaMaternidade->setVisible(ckMaternidade->Checked()); }

// Runs after a unit search, or with a null sender as a plain refresh. With both units filled it
// settles the consumption unit, shows or hides the ratio and rewrites the texts. With one missing
// it complains only if the empty search is the one that called, so filling the first unit does not
// raise an error about the second.
void TfmrCadVacinaIAE::seUnidadeCompravdAfterLookup(QObject* sender) {
    const bool temCompra = !seUnidadeCompra->text().trimmed().isEmpty();
    const bool temConsumo = !seUnidadeConsumo->text().trimmed().isEmpty();
    if (temCompra && temConsumo) {
        const TUnidadeVacina compra = unidade(seUnidadeCompra);
        TUnidadeVacina consumo = unidade(seUnidadeConsumo);
        const QString ajustada = UnidadeConsumoAjustada(compra, consumo);
        // The rule may replace the consumption unit. The handler is taken off so that the search
        // does not enter this method again, and the unit is read anew because the texts below use
        // its name.
        if (ajustada != consumo.cdUnidade) {
            auto evento = std::move(seUnidadeConsumo->vdAfterLookup);
            seUnidadeConsumo->vdAfterLookup = nullptr;
            seUnidadeConsumo->PesquisaCodigo(ajustada);
            seUnidadeConsumo->vdAfterLookup = std::move(evento);
            consumo = unidade(seUnidadeConsumo);
        }
        const bool diferentes = compra.cdUnidade != consumo.cdUnidade;
        pnRelacaoUnidade->setVisible(diferentes);
        empilhaPaineis();
        // The focus jumps to the ratio only when the user has just chosen a consumption unit that
        // differs from the purchase one.
        if (sender == seUnidadeConsumo && diferentes) moRelacao->setFocus(Qt::OtherFocusReason);
        const QString nomeCompra = compra.nmUnidade.toLower();
        // A purchase unit called "Frasco" reads "1 frasco  =" in multi-language mode, and "Um
        // frasco desse medicamento contém" for a medicine otherwise. The unit's gender picks "Um"
        // or "Uma", and the ampersand marks the shortcut key.
        if (m_traducao) {
            stRelacao->setText(QStringLiteral("&1 ") + nomeCompra + QStringLiteral("  ="));
        } else {
            stRelacao->setText(Traduz(compra.masculino ? QStringLiteral("&Um ") : QStringLiteral("&Uma ")) + nomeCompra +
                               QLatin1Char(' ') +
                               (Vacina() ? Traduz(QStringLiteral("dessa vacina")) : Traduz(QStringLiteral("desse medicamento"))) +
                               QStringLiteral(" contém "));
        }
        QString unidadeEstoque = nomeCompra;
        const QString maiuscula = compra.nmUnidade.toUpper();
        // Stock is shown in the plural, so "frasco" becomes "frascos", while kg and ml stay as
        // they are. Translated units get no "s", since that plural is Portuguese.
        if (!m_traducao && maiuscula != QLatin1String("KG") && maiuscula != QLatin1String("ML")) unidadeEstoque += QLatin1Char('s');
        stUnidadeEstoque->setText(unidadeEstoque);
        stUnidadeMinimo->setText(unidadeEstoque);
        stSufix->setText(consumo.nmUnidade.toLower() + (m_traducao ? QString() : QStringLiteral("s")));
        return;
    }
    TvdSearch* vazio = !temCompra && sender == seUnidadeCompra     ? seUnidadeCompra
                       : !temConsumo && sender == seUnidadeConsumo ? seUnidadeConsumo
                                                                   : nullptr;
    if (!vazio) return;
    ::MensagemErro(msg_eCampoSelecionado, {Traduz(vazio == seUnidadeCompra ? QStringLiteral("Unidade de compra")
                                                                           : QStringLiteral("Unidade de consumo"))});
    FocaControle(vazio);
    throw EAbortSilencioso();
}

void TfmrCadVacinaIAE::PreencheCampos() {
    // With no record nothing is touched, Carregada included.
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const auto f = [this](const char* c) { return dsDadosCad->FindField(QLatin1String(c)); };
    ednmVacina->setText(f("nmVacina").AsString().trimmed());
    const QString tipo = f("flTipo").AsString().trimmed();
    // A type other than "M" or "V" leaves the current selection alone.
    if (tipo == QLatin1String("M")) rgTipo->SetItemIndex(0);
    else if (tipo == QLatin1String("V")) rgTipo->SetItemIndex(1);
    // Both units are placed with their handlers off, then refreshed once together, as in
    // presetaUnidades. A null unit name skips the search.
    for (auto [s, campo, nome] : {std::tuple{seUnidadeConsumo, "cdUnidadeConsumo", "unidadeConsumo"},
                                  std::tuple{seUnidadeCompra, "cdUnidadeCompra", "unidadeCompra"}}) {
        auto evento = std::move(s->vdAfterLookup);
        s->vdAfterLookup = nullptr;
        if (!f(nome).IsNull()) s->PesquisaCodigo(f(campo).AsString().trimmed());
        s->vdAfterLookup = std::move(evento);
    }
    seUnidadeCompravdAfterLookup(nullptr);
    if (!f("relacaoUnidade").IsNull()) moRelacao->SetValor(f("relacaoUnidade").AsFloat());
    const char* flags[] = {"flReproducao", "flMaternidade", "flPreCreche", "flCreche", "flRecria", "flTerminacao"};
    int i = 0;
    // The flag names stand in the order of fases(); anything but "S" unticks the box.
    for (auto [b, c] : fases()) c->SetChecked(f(flags[i++]).AsString().trimmed() == QLatin1String("S"));
    // Called by hand so that the group follows the box just set in code.
    ckMaternidadeClick();
    const QString mat = f("flMaternidadeTipoVacina").AsString().trimmed();
    // The reverse of what Dados writes: "M" is 0, "L" is 1 and anything else, blank included,
    // means both.
    rgTipoVacinaMaternidade->SetItemIndex(mat == QLatin1String("M") ? 0 : mat == QLatin1String("L") ? 1 : 2);
    moCustoInicial->SetValor(f("vlUnitario").AsFloat());
    moEstoqueInicial->SetValor(f("qtVacina").AsFloat());
    edEstoqueMin->SetValor(f("qtEstoqueMinimo").AsFloat());
    moCarencia->SetValor(double(f("nuDiasCarencia").AsInteger()));
    cbDesativar->SetChecked(f("flSituacao").AsString().trimmed() == QLatin1String("I"));
    if (!edPrincipioAtivo->isHidden()) edPrincipioAtivo->setText(f("nmPrincipioAtivo").AsString().trimmed());
    // Carregada keeps the record as it was read, to set against what is typed later. A null ratio
    // counts as 1, the same value Dados gives when the ratio panel is hidden.
    Carregada.relacaoUnidade = f("relacaoUnidade").IsNull() ? 1 : f("relacaoUnidade").AsFloat();
    Carregada.vlCustoInicial = f("vlUnitario").AsFloat();
    Carregada.qtEstoqueInicial = f("qtVacina").AsFloat();
    Carregada.qtEstoqueMinimo = f("qtEstoqueMinimo").AsFloat();
    Carregada.cdUnidadeConsumo = f("cdUnidadeConsumo").AsString().trimmed();
}

void TfmrCadVacinaIAE::LimpaCampos() {
    // When the choice is hidden, the phase ticked by PreparaTela must survive, or the next
    // insertion would fail for lack of a phase. Disabled boxes keep their state too.
    if (!gbFases->isHidden())
        for (auto [b, c] : fases())
            if (c->isEnabled()) c->SetChecked(false);
    ckMaternidadeClick();
    ednmVacina->clear();
    edPrincipioAtivo->clear();
    ednmVacina->setFocus(Qt::OtherFocusReason);
    for (TvdMoney* m : {moCarencia, moEstoqueInicial, moCustoInicial, edEstoqueMin}) m->Clear();
    // A cleared form goes back to the preset units, so the next insertion does not start with
    // empty searches.
    presetaUnidades();
}

bool TfmrCadVacinaIAE::emUso() { return VacinaEmUso(*Ciclo.Conexao(), PegaValorChave()); }

// The checks run from the name to the phases, the ratio and the stock rules. The first refusal
// shows its message, moves the focus and throws, so the later ones are not reached and nothing is
// saved.
void TfmrCadVacinaIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadGrid::ValidaCamposObrigatorios();
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmVacina"), ednmVacina->text().trimmed())) {
        ::MensagemErro(msg_eJaCadastrado, {Traduz(QStringLiteral("Vacina")) + QStringLiteral(" / ") + Traduz(QStringLiteral("Medicamento"))});
        FocaControle(ednmVacina);
        throw EAbortSilencioso();
    }
    bool algumaFase = false;
    for (auto [b, c] : fases()) algumaFase = algumaFase || c->Checked();
    if (!algumaFase) {
        ::MensagemErro(msg_eVinculoFase);
        FocaControle(gbFases);
        throw EAbortSilencioso();
    }
    // The ratio is tested only while its panel is shown; empty or zero would leave the purchase
    // unit without a content. GetValorInteiro has to give at least 1.
    if (!pnRelacaoUnidade->isHidden() && moRelacao->GetValorInteiro() <= 0) {
        ::MensagemErro(MensagemRelacaoUnidade(unidade(seUnidadeCompra), unidade(seUnidadeConsumo)));
        FocaControle(moRelacao);
        throw EAbortSilencioso();
    }
    const double relacao = pnRelacaoUnidade->isHidden() ? 1 : moRelacao->GetValor();
    // The test of the operation comes first, so an insertion, which has no saved record, does not
    // query the use of one.
    const bool usado = Operacao() == QLatin1Char('A') && emUso();
    const TRecusaVacina r =
        ValidaEstoqueVacina(Operacao(), usado, Carregada, relacao, moEstoqueInicial->GetValor(), moCustoInicial->GetValor(),
                            seUnidadeConsumo->text().trimmed().isEmpty()
                                ? QString()
                                : seUnidadeConsumo->RetornaCampo(QStringLiteral("cdUnidade")).AsString().trimmed());
    // A result that tests false means nothing was refused.
    if (!r) return;
    ::MensagemErro(r.mensagem);
    switch (r.campo) {
    case TCampoVacina::Relacao: FocaControle(moRelacao); break;
    case TCampoVacina::EstoqueInicial: FocaControle(moEstoqueInicial); break;
    case TCampoVacina::CustoInicial: FocaControle(moCustoInicial); break;
    // A refusal tied to another field moves no focus but still stops the saving below.
    default: break;
    }
    throw EAbortSilencioso();
}

// Gathers the screen into one TVacina for insertion and change. What is hidden is replaced and not
// read: no withdrawal days, an empty active ingredient and a ratio of 1.
TVacina TfmrCadVacinaIAE::Dados() const {
    TVacina v;
    // The cast is there because Dados is const and PegaValorChave is called on a non-const form.
    v.cdVacina = Operacao() == QLatin1Char('I') ? Codigo() : const_cast<TfmrCadVacinaIAE*>(this)->PegaValorChave();
    v.nmVacina = ednmVacina->text().trimmed();
    v.flTipo = Vacina() ? QLatin1Char('V') : QLatin1Char('M');
    v.nuDiasCarencia = pnCarencia->isHidden() ? 0 : int(moCarencia->GetValorInteiro());
    v.nmPrincipioAtivo = edPrincipioAtivo->isHidden() ? QString() : edPrincipioAtivo->text();
    // The units go as the text on display, while Carregada holds the consumption unit's code; the
    // two are not directly comparable.
    v.unidadeCompra = seUnidadeCompra->text().trimmed();
    v.unidadeConsumo = seUnidadeConsumo->text().trimmed();
    v.relacaoUnidade = pnRelacaoUnidade->isHidden() ? 1 : moRelacao->GetValor();
    int i = 0;
    for (auto [b, c] : fases()) v.fases[size_t(i++)] = c->Checked();
    // Only a change can deactivate, so a new record goes in active whatever the hidden box holds.
    v.inativa = Operacao() == QLatin1Char('A') && cbDesativar->Checked();
    const int mat = rgTipoVacinaMaternidade->ItemIndex();
    v.flMaternidadeTipoVacina = mat == 0 ? QLatin1Char('M') : mat == 1 ? QLatin1Char('L') : QLatin1Char('A');
    v.qtEstoqueInicial = moEstoqueInicial->GetValor();
    v.vlCustoInicial = moCustoInicial->GetValor();
    v.qtEstoqueMinimo = edEstoqueMin->GetValor();
    return v;
}

void TfmrCadVacinaIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadGrid::GravaDados();
    const TVacina v = Dados();
    // Insertion and change are written here; a deletion passes through without touching the
    // record, which is left to ExcluiDados.
    if (Operacao() == QLatin1Char('I')) {
        InsereVacina(*Ciclo.Conexao(), v);
    } else if (Operacao() == QLatin1Char('A')) {
        // Checked before the update, so that an exception raised there would leave the record
        // unchanged.
        if (v.inativa)
            VerificaRacaoPlanilha(*Ciclo.Conexao(), v.cdVacina.toInt(), QStringLiteral("cdVacina"), QStringLiteral("A"),
                                  QStringLiteral("vacina"));
        // The values read at loading go along with the new ones.
        AlteraVacina(*Ciclo.Conexao(), v, Carregada);
    }
}

void TfmrCadVacinaIAE::ExcluiDados() {
    const QString chave = PegaValorChave();
    // Refused here, inside the exclusion's transaction: the change-log row goes back with it
    // and the form stays open. Asked before the farm tasks, which would be kept anyway.
    if (VacinaEmUso(*Ciclo.Conexao(), chave)) {
        ::MensagemErro(msg_aExclusaoNaoPermitida2, {OperacoesVacinaEmUso()});
        throw EAbortSilencioso();
    }
    // "E" stands here where the deactivation in GravaDados passes "A". The base exclusion comes
    // last, after the refusals and ExcluiVacina.
    VerificaRacaoPlanilha(*Ciclo.Conexao(), chave.toInt(), QStringLiteral("cdVacina"), QStringLiteral("E"), QStringLiteral("vacina"));
    ExcluiVacina(*Ciclo.Conexao(), chave);
    TfmrFormConfirmarCancelarCadGrid::ExcluiDados();
}

void TfmrCadVacinaIAE::moCasasDecimaisQuantidadeChange() {
    const int n = int(moCasasDecimaisQuantidade->GetValor());
    // Below 1, which is also the arrows' minimum, the value is ignored and the fields keep their
    // decimals. An empty counter falls here if it reads as zero.
    if (n < 1) return;
    moEstoqueInicial->SetvdDecimals(n);
    edEstoqueMin->SetvdDecimals(n);
}

void TfmrCadVacinaIAE::moCasasDecimaisValorChange() {
    const int n = int(moCasasDecimaisValor->GetValor());
    // Costs keep at least two decimals, matching the minimum of UpDown1.
    if (n < 2) return;
    moCustoInicial->SetvdDecimals(n);
}

// Nothing has to follow here, since UpDown1 governs the cost field alone.
void TfmrCadVacinaIAE::UpDown1Click(bool) {}

void TfmrCadVacinaIAE::UpDown2Click(bool paraCima) {
    // The base's stepper moves the opening stock; the minimum stock follows it.
    const int casas = int(moCasasDecimaisQuantidade->GetValor());
    // Equal numbers mean there is nothing to follow, as when the up arrow is pressed with both
    // already at 5. If the counter went from 2 to 3, the minimum stock still has 2 and is adjusted
    // with 3 as the target.
    if (casas == edEstoqueMin->vdDecimals()) return;
    AlteraCasasDecimais(edEstoqueMin, paraCima, casas);
}
