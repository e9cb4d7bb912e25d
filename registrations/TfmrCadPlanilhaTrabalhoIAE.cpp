/*
 * Edits one scheduled task on a screen whose rows change with the choices made. PreparaTela sets
 * up the lookups and animal buttons for the phase in cdFase; the chosen task kind then decides
 * which product lookup, quantity, unit and end day are shown, and which animals are offered. The
 * chosen animal category sets the title of the day group. Visibility is also state: Dados leaves
 * out several fields when they are hidden, so a change to what is shown can change what is saved.
 * Loading a record follows the same path, kind first and product after it.
 */
#include "registrations/TfmrCadPlanilhaTrabalhoIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/FormHelpers.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/TfmrCadVacinaIAE.h"
#include "ui/controls/BotaoComMarca.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdImagens.h"
#include "ui/herd/CadastroRacaoPesquisa.h"
#include "ui/herd/PresetsPesquisa.h"
#include "ui/util/FormHelpers.h"

#include <QButtonGroup>
#include <QFrame>

namespace {
// PosicionaMarcadores advances by this width plus 6, so visible buttons start at 10, 108, 206 and
// so on. Five of them end at 494, inside the 570 of the group.
constexpr int kLarguraBotao = 92;
constexpr int kTopo = 40;
constexpr int kLinha = 25;

// The label belongs to its Qt parent, so the caller doesn't delete it. A null control leaves the
// label without a focus target.
TvdStaticText* rotulo(QWidget* pai, const char* nome, const char* texto, QWidget* controle) {
    auto* s = new TvdStaticText(QString::fromUtf8(texto), pai);
    s->setObjectName(QString::fromLatin1(nome));
    if (controle) s->SetFocusControl(controle);
    return s;
}
// Numeric fields may stay empty, which lets Dados tell a day not informed from day zero.
TvdMoney* numero(QWidget* pai, const char* nome, int decimais) {
    auto* m = new TvdMoney(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->SetvdDecimals(decimais);
    m->SetvdPermitionToEmpty(true);
    return m;
}
}  // namespace

TfmrCadPlanilhaTrabalhoIAE::TfmrCadPlanilhaTrabalhoIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrCadPlanilhaTrabalhoIAE"));
    setWindowTitle(QStringLiteral("Tarefa da Granja"));
    resize(590, 420);
    QWidget* p = vdPanel1;

    seTipoTarefa = new TvdSearch(p);
    seTipoTarefa->setObjectName(QStringLiteral("seTipoTarefa"));
    seTipoTarefa->Config.vdPrimaryKeyName = QStringLiteral("cdTarefaPlanilhaTrabalho");
    seTipoTarefa->Config.vdSearchFields = {QStringLiteral("cdTarefaPlanilhaTrabalho"), QStringLiteral("nmTarefa")};
    seTipoTarefa->Config.vdTextFields = {QStringLiteral("nmTarefa")};
    seTipoTarefa->Config.vdOrderFields = {QStringLiteral("nmTarefa")};
    seTipoTarefa->Config.vdGridFields = {QStringLiteral("cdTarefaPlanilhaTrabalho;Código;50"), QStringLiteral("nmTarefa;Tarefa;200")};
    seTipoTarefa->vdSearchFormCaption = QStringLiteral("Tipos de Tarefa");
    stTipoTarefa = rotulo(p, "stTipoTarefa", "&Tipo de tarefa", seTipoTarefa);
    stTipoTarefa->SetvdRequiredField(true);
    stTipoTarefa->setGeometry(10, kTopo, 110, 21);
    seTipoTarefa->setGeometry(122, kTopo, 320, 21);
    // Lookup and clearing share one handler: with no kind chosen, TipoTarefa returns 0 and the
    // handler hides the product, quantity and end day again.
    seTipoTarefa->vdAfterLookup = [this](QObject*) { seTipoTarefavdAfterLookup(); };
    seTipoTarefa->vdOnClear = [this](QObject*) { seTipoTarefavdAfterLookup(); };
    seTipoTarefa->OnExit = [this](QObject*) { seTipoTarefaExit(); };

    gbAnimais = new TGroupBox(QStringLiteral(" Animais "), p);
    gbAnimais->setObjectName(QStringLiteral("gbAnimais"));
    gbAnimais->setGeometry(10, kTopo + 30, 570, 96);
    auto* grupo = new QButtonGroup(this);
    // Creates one animal button with its radio; both lead to SelecionaCategoria. The radio comes
    // back through the reference, and the code is copied into the handlers because they outlive
    // this constructor.
    auto cria = [&](const char* nomeBotao, const char* caption, const char* nomeRadio, const char* codigo, TvdRadioButton*& radio) {
        TvdBitBtn* b = CriaBotaoComMarca(gbAnimais, nomeBotao, caption, nomeRadio, radio, kLarguraBotao, 48);
        // The group makes the radios exclusive, so at most one category is marked.
        grupo->addButton(radio);
        const QString c = QString::fromLatin1(codigo);
        b->OnClick = [this, c] { SelecionaCategoria(c); };
        connect(radio, &QAbstractButton::clicked, this, [this, c] { SelecionaCategoria(c); });
        return b;
    };
    btLeitoa = cria("btLeitoa", "Marrãs", "ckLeitoa", "M", ckLeitoa);
    btGestante = cria("btGestante", "Gestantes", "ckGestante", "G", ckGestante);
    btLactante = cria("btLactante", "Lactantes", "ckLactante", "L", ckLactante);
    btVazia = cria("btVazia", "Vazias", "ckVazia", "V", ckVazia);
    btLeitaoCevado = cria("btLeitaoCevado", "Leitões", "ckLeitaoCevado", "C", ckLeitaoCevado);

    linhaGestantes = new QFrame(p);
    linhaGestantes->setObjectName(QStringLiteral("linhaGestantes"));
    linhaGestantes->setFrameShape(QFrame::HLine);
    linhaGestantes->setGeometry(10, kTopo + 130, 570, 2);
    cbApenas1Parto = new TvdCheckBox(p);
    cbApenas1Parto->setObjectName(QStringLiteral("cbApenas1Parto"));
    cbApenas1Parto->SetCaption(QStringLiteral("Aplicar a tarefa apenas nas gestantes de 1º parto"));
    cbApenas1Parto->setGeometry(14, kTopo + 134, 420, 20);
    cbApenas1Parto->OnClick = [this] { cbApenas1PartoClick(); };
    // This group, rgConfigTarefa and the first-parity box occupy the same strip of the form, so at
    // most one of them may be visible at a time. The category and the phase keep them apart.
    rgConfigMarra = new TvdRadioGroup(p);
    rgConfigMarra->setObjectName(QStringLiteral("rgConfigMarra"));
    rgConfigMarra->SetCaption(QStringLiteral(" Para essa tarefa, considerar "));
    rgConfigMarra->SetColumns(2);
    rgConfigMarra->SetItems({QStringLiteral("Idade"), QStringLiteral("Dias na granja")});
    rgConfigMarra->SetItemIndex(0);
    rgConfigMarra->setGeometry(10, kTopo + 130, 570, 40);
    rgConfigMarra->OnClick = [this] { rgConfigMarraClick(); };
    rgConfigTarefa = new TvdRadioGroup(p);
    rgConfigTarefa->setObjectName(QStringLiteral("rgConfigTarefa"));
    rgConfigTarefa->SetCaption(QStringLiteral(" Para essa tarefa, considerar "));
    rgConfigTarefa->SetColumns(2);
    rgConfigTarefa->SetItems({QStringLiteral("o &tempo de lactação da matriz"), QStringLiteral("a &idade média dos leitões")});
    rgConfigTarefa->SetItemIndex(1);
    rgConfigTarefa->setGeometry(10, kTopo + 130, 570, 40);
    // Stays hidden until AtualizaBotoesAnimal finds a kind of phase 2 that goes to the piglets but
    // not to the lactating sows.
    rgConfigTarefa->hide();

    gbIntervalo = new TGroupBox(QStringLiteral(" Dias "), p);
    gbIntervalo->setObjectName(QStringLiteral("gbIntervalo"));
    gbIntervalo->setGeometry(10, kTopo + 176, 570, 52);
    edInicio = numero(gbIntervalo, "edInicio", 0);
    edInicio->SetMaxLength(3);
    lbInicio = rotulo(gbIntervalo, "lbInicio", "&Dias", edInicio);
    lbInicio->SetvdRequiredField(true);
    lbInicio->setGeometry(12, 20, 50, 21);
    edInicio->setGeometry(64, 20, 70, 21);
    edFim = numero(gbIntervalo, "edFim", 0);
    edFim->SetMaxLength(3);
    edFim->SetvdSufix(QStringLiteral("dias"));
    lbFim = rotulo(gbIntervalo, "lbFim", "&Até", edFim);
    lbFim->SetvdRequiredField(true);
    lbFim->setGeometry(150, 20, 40, 21);
    edFim->setGeometry(192, 20, 70, 21);

    seRacao = new TvdSearch(p);
    seRacao->setObjectName(QStringLiteral("seRacao"));
    seVacina = new TvdSearch(p);
    seVacina->setObjectName(QStringLiteral("seVacina"));
    stProduto = rotulo(p, "stProduto", "&Vacina", seVacina);
    stProduto->SetvdRequiredField(true);
    // Both lookups use the same handlers. Those that matter only to vaccines and medicines check
    // the task kind themselves and return early for a ration.
    for (TvdSearch* s : {seRacao, seVacina}) {
        s->vdAfterLookup = [this](QObject*) { seVacinavdAfterLookup(); };
        s->EventosCadastro.vdOnAfterCreateForm = [this](QObject* o, QWidget* f) { seVacinavdOnAfterCreateForm(o, f); };
        s->EventosCadastro.vdOnAfterCloseForm = [this](QObject* o, QWidget* f, int r) { eventoOnAfterCloseForm(o, f, r); };
    }
    moQuantidade = numero(p, "moQuantidade", 2);
    lbQuantidadeRotulo = rotulo(p, "lbQuantidadeRotulo", "&Quantidade", moQuantidade);
    lbQuantidade = new TvdStaticText(QString(), p);
    lbQuantidade->setObjectName(QStringLiteral("lbQuantidade"));
    rgUnidade = new TvdRadioGroup(p);
    rgUnidade->setObjectName(QStringLiteral("rgUnidade"));
    rgUnidade->SetColumns(2);
    rgUnidade->SetItems({QStringLiteral("&Dose"), QStringLiteral("&ml")});
    rgUnidade->SetItemIndex(1);

    edObs = new TvdEdit(p);
    edObs->setObjectName(QStringLiteral("edObs"));
    edObs->setMaxLength(60);
    stObs = rotulo(p, "stObs", "&Observação", edObs);
    setTabOrder(seTipoTarefa, gbAnimais);
    setTabOrder(edInicio, edFim);
}

void TfmrCadPlanilhaTrabalhoIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadFase::FormCreate();
    // The height is kept once, after the inherited creation, as the base for ajustaAltura. While
    // it is still 0, ajustaAltura moves the rows but doesn't resize the form.
    m_alturaCheia = height();
}

QList<QPair<TvdBitBtn*, TvdRadioButton*>> TfmrCadPlanilhaTrabalhoIAE::categorias() const {
    // The order counts: it is the order on screen from left to right, and the first visible pair
    // becomes the default choice.
    return {{btLeitoa, ckLeitoa}, {btGestante, ckGestante}, {btLactante, ckLactante}, {btVazia, ckVazia}, {btLeitaoCevado, ckLeitaoCevado}};
}

int TfmrCadPlanilhaTrabalhoIAE::TipoTarefa() const {
    // An empty text returns 0 before the lookup's current row is consulted.
    if (seTipoTarefa->text().trimmed().isEmpty()) return 0;
    return int(seTipoTarefa->RetornaCampo(QStringLiteral("cdTarefaPlanilhaTrabalho")).AsInteger());
}

void TfmrCadPlanilhaTrabalhoIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrPlanilhaTrabalho"));
    SetCampoChave(QStringLiteral("cdPlanilhaTrabalho"));
    // The key has no field on this screen.
    ControleChave = nullptr;
}

void TfmrCadPlanilhaTrabalhoIAE::PosicionaMarcadores() {
    int x = 10;
    for (auto [b, r] : categorias()) {
        // isHidden is used here and throughout instead of isVisible, because in Qt isVisible is
        // also false while the parent window isn't shown yet, and this runs during preparation.
        r->setVisible(!b->isHidden());
        // A hidden button takes no room. In phase 2, with both buttons shown, the sows' button
        // goes to 10 and the piglets' to 108.
        if (b->isHidden()) continue;
        b->move(x, 18);
        r->move(x + 36, 70);
        x += kLarguraBotao + 6;
    }
}

void TfmrCadPlanilhaTrabalhoIAE::PreparaTela() {
    const TGlobaisGranja& g = ContextoGranja;
    TvdConnection* conexao = Ciclo.Conexao();
    // The lookups need the connection before the inherited PreparaTela fills the fields, since
    // PreencheCampos searches by code in them.
    for (TvdSearch* s : {seTipoTarefa, seRacao, seVacina}) s->SetvdConnection(conexao);
    // 1. The product lookups.
    seRacao->setGeometry(122, 0, 320, 21);
    // Both product lookups lie on the same spot, as the task kind shows only one of them.
    seVacina->setGeometry(seRacao->geometry());
    TPresetPesquisa vacina;
    // Only a starting setup: seTipoTarefavdAfterLookup applies the preset again, for vaccine or
    // medicine, once the kind is known.
    ConfiguraPesquisaVacina(vacina, QStringLiteral("V"));
    AplicaPresetPesquisa(seVacina, vacina);
    TPresetPesquisa racao;
    ConfiguraPesquisaRacao(racao, RetornaNomeFase(cdFase), conexao);
    AplicaPresetPesquisa(seRacao, racao);
    // 2. The categories of the phase.
    const bool reproducao = cdFase <= 1;
    // Phases up to 1 show the three breeding categories, phase 2 shows lactating sows and piglets,
    // and phases 3 to 6 show only the piglets' button under a caption that depends on the phase. A
    // chosen kind may narrow this later.
    for (TvdBitBtn* b : {btLeitoa, btVazia, btGestante}) b->setVisible(reproducao);
    btLactante->setVisible(cdFase == 2);
    btLeitaoCevado->setVisible(cdFase >= 2 && cdFase <= 6);
    // The farm's own term is preferred; the fixed caption is the fallback when it is empty.
    btLeitoa->setText(g.Termo(1).plural.isEmpty() ? QStringLiteral("Marrãs") : g.Termo(1).plural);
    btLeitaoCevado->setText(cdFase == 2   ? QStringLiteral("Leitões da\nmaternidade")
                            : cdFase == 6 ? (g.Termo(2).plural.isEmpty() ? QStringLiteral("Terminados") : g.Termo(2).plural)
                                          : QStringLiteral("Leitões"));
    const char* bitmaps[][2] = {{"btLeitoa", "MARRAS"}, {"btGestante", "GESTANTES"}, {"btLactante", "LACTANTES"},
                                {"btVazia", "MATRIZES"}, {"btLeitaoCevado", "LEITOES"}};
    // An image that isn't among the resources is skipped, and the button keeps what it had.
    for (const auto& [nome, bitmap] : bitmaps)
        if (auto* b = findChild<TvdBitBtn*>(QLatin1String(nome)); b && !ImagemRecurso(QLatin1String(bitmap)).isNull())
            CarregaBitmapsBotao(b, QLatin1String(bitmap), {}, {});
    // 3. The task kinds of the phase.
    seTipoTarefa->Config.vdSQL = SQLTiposTarefaFase(cdFase);
    // 4. The first category shown is chosen.
    PosicionaMarcadores();
    for (auto [b, r] : categorias())
        if (!b->isHidden()) {
            // Clicking, rather than only checking the radio, runs SelecionaCategoria, which also
            // fills m_categoria and the title of the day group.
            b->click();
            break;
        }
    // 5. Product, quantity and unit wait for the task kind.
    for (QWidget* w : std::initializer_list<QWidget*>{stProduto, seRacao, seVacina, lbQuantidadeRotulo, moQuantidade, lbQuantidade, rgUnidade,
                                                      lbFim, edFim})
        w->hide();
    // Runs after the hiding above, because the layout is computed from what is hidden.
    ajustaAltura();
    // 6. The inherited steps fill the fields of an alteration or exclusion.
    TfmrFormConfirmarCancelarCadFase::PreparaTela();
    // 7.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity.clear();
    else FocaControle(seTipoTarefa);
}

// The rows below the day group follow what is shown; the form's height with them.
void TfmrCadPlanilhaTrabalhoIAE::ajustaAltura() {
    // The day group starts at 40 + 176 = 216 and is 52 high, so the first row falls at 276. With
    // product and quantity both shown, each takes 26 and the observation lands at 328; with
    // neither it stays at 276.
    int y = gbIntervalo->y() + gbIntervalo->height() + 8;
    int linhas = 0;
    const bool produto = !seRacao->isHidden() || !seVacina->isHidden();
    stProduto->setVisible(produto);
    if (produto) {
        stProduto->setGeometry(10, y, 110, 21);
        seRacao->move(122, y);
        seVacina->move(122, y);
        y += kLinha + 1;
        ++linhas;
    }
    // The labels follow the quantity field, so callers only need to show or hide moQuantidade
    // itself.
    lbQuantidadeRotulo->setVisible(!moQuantidade->isHidden());
    lbQuantidade->setVisible(!moQuantidade->isHidden());
    if (!moQuantidade->isHidden()) {
        lbQuantidadeRotulo->setGeometry(10, y, 110, 21);
        moQuantidade->setGeometry(122, y, 90, 21);
        lbQuantidade->setGeometry(216, y, 160, 21);
        rgUnidade->setGeometry(380, y - 6, 190, 32);
        y += kLinha + 1;
        ++linhas;
    }
    stObs->setGeometry(10, y, 110, 21);
    edObs->setGeometry(122, y, 400, 21);
    // The full height has room for both optional rows: 50 is taken off and 25 given back for each
    // one shown. From a full height of 420, that gives 370, 395 or 420.
    if (m_alturaCheia) resize(width(), m_alturaCheia - 50 + 25 * linhas);
}

void TfmrCadPlanilhaTrabalhoIAE::SelecionaCategoria(const QString& codigo) {
    const QList<QPair<QString, TvdRadioButton*>> radios{
        {QStringLiteral("M"), ckLeitoa}, {QStringLiteral("G"), ckGestante}, {QStringLiteral("L"), ckLactante},
        {QStringLiteral("V"), ckVazia}, {QStringLiteral("C"), ckLeitaoCevado}};
    // The radio is marked before AtualizaIntervalo, which reads the radios. In Qt setChecked
    // doesn't emit clicked, so this doesn't call itself again through the connection made in the
    // constructor.
    for (const auto& [c, r] : radios)
        if (c == codigo) r->setChecked(true);
    m_categoria = codigo;
    AtualizaIntervalo();
}

void TfmrCadPlanilhaTrabalhoIAE::AtualizaIntervalo() {
    const bool gestantes = ckGestante->isChecked() && !btGestante->isHidden();
    linhaGestantes->setVisible(gestantes);
    cbApenas1Parto->setVisible(gestantes);
    rgConfigMarra->setVisible(ckLeitoa->isChecked() && !btLeitoa->isHidden());
    // Without a connection or a category the title stays as it was; the same happens when the
    // interval comes back with an empty name.
    if (Ciclo.Conexao() && !m_categoria.isEmpty()) {
        const TIntervaloTarefa i = IntervaloTarefa(*Ciclo.Conexao(), cdFase, m_categoria);
        if (!i.nmIntervalo.isEmpty()) {
            gbIntervalo->setTitle(QLatin1Char(' ') + Traduz(i.nmIntervalo) + QLatin1Char(' '));
            edFim->SetvdSufix(Traduz(i.unidade));
        }
    }
    // Last on purpose: for gilts the title comes from the choice between age and days on the farm,
    // and replaces the one just set from the interval.
    if (!rgConfigMarra->isHidden()) rgConfigMarraClick();
}

void TfmrCadPlanilhaTrabalhoIAE::rgConfigMarraClick() {
    const QStringList itens{QStringLiteral("Idade"), QStringLiteral("Dias na granja")};
    // value() gives an empty string for an index outside the list, so having no item selected
    // doesn't break the access.
    gbIntervalo->setTitle(QLatin1Char(' ') + Traduz(itens.value(rgConfigMarra->ItemIndex())) + QLatin1Char(' '));
}

void TfmrCadPlanilhaTrabalhoIAE::cbApenas1PartoClick() {
    if (!cbApenas1Parto->Checked() && m_categoria.startsWith(QLatin1Char('G'))) m_categoria = QStringLiteral("G");
}

void TfmrCadPlanilhaTrabalhoIAE::AtualizaBotoesAnimal() {
    rgConfigTarefa->hide();
    // A category is offered when its column in the chosen kind's row holds "S"; anything else
    // hides the button.
    auto flag = [&](const char* campo) {
        return seTipoTarefa->RetornaCampo(QLatin1String(campo)).AsString().trimmed() == QLatin1String("S");
    };
    if (cdFase <= 1) {
        btLeitoa->setVisible(flag("flLeitoa"));
        btGestante->setVisible(flag("flGestante"));
        btVazia->setVisible(flag("flVazia"));
    } else if (cdFase == 2) {
        btLactante->setVisible(flag("flLactante"));
        btLeitaoCevado->setVisible(flag("flLeitao"));
        // The reference for the days is asked only when the kind applies to piglets and not to
        // lactating sows. When it isn't asked, Dados records the average age for piglets.
        rgConfigTarefa->setVisible(!flag("flLactante") && flag("flLeitao"));
    } else {
        btLeitaoCevado->setVisible(flag("flLeitao"));
    }
    rgConfigMarra->setVisible(!btLeitoa->isHidden() && ckLeitoa->isChecked());
    // The buttons left visible are moved together to close the gaps.
    PosicionaMarcadores();
}

void TfmrCadPlanilhaTrabalhoIAE::seTipoTarefavdAfterLookup() {
    // Both products are cleared on each change of kind, so a ration picked earlier isn't carried
    // into a vaccine task. For the same reason, code that loads a record must set the kind before
    // the product.
    seRacao->Clear();
    seVacina->Clear();
    const int k = TipoTarefa();
    const bool racao = k == TipoTarefa::Racao;
    const bool produto = k == TipoTarefa::Vacina || k == TipoTarefa::Medicamento;
    if (k > 0) {
        // The quantity depends on the kind's own flag, not on whether it is a ration, vaccine or
        // medicine.
        moQuantidade->setVisible(seTipoTarefa->RetornaCampo(QStringLiteral("flQuantidade")).AsString().trimmed() == QLatin1String("S"));
        lbQuantidade->setText(QString());
        rgUnidade->setVisible(produto);
        seRacao->setVisible(racao);
        seVacina->setVisible(produto);
        // Only a ration covers a range of days; the other kinds have a single day, and the first
        // label changes from "De" to "Dias".
        lbFim->setVisible(racao);
        edFim->setVisible(racao);
        lbInicio->setText(racao ? QStringLiteral("&De") : QStringLiteral("&Dias"));
        const bool incluindo = Operacao() == QLatin1Char('I');
        if (racao) {
            stProduto->setText(QStringLiteral("&Ração"));
            stProduto->vdGenero = geFeminino;
            stProduto->SetFocusControl(seRacao);
            seRacao->SetvdFormName(RetornaNomeFormMapeado(QStringLiteral("fmrCadRacaoIAE")));
            LigaCadastroRacaoNaFase(seRacao, [this] { return cdFase; }, [this] { return Ciclo.Conexao(); });
            // the farm's rations of the phase; a new task offers the active ones only
            QStringList racoes;
            mrSQLFirebird.RetornaRacoes(racoes, {}, {}, {}, QStringLiteral("N"), incluindo ? QStringLiteral("A") : QString(), cdFase);
            seRacao->Config.vdSQL = racoes;
            lbQuantidade->setText(QStringLiteral("kg/animal no período"));
        } else if (produto) {
            const bool vacina = k == TipoTarefa::Vacina;
            stProduto->setText(vacina ? QStringLiteral("&Vacina") : QStringLiteral("&Medicamento"));
            stProduto->vdGenero = vacina ? geFeminino : geMasculino;
            stProduto->SetFocusControl(seVacina);
            TPresetPesquisa p;
            ConfiguraPesquisaVacina(p, vacina ? QStringLiteral("V") : QStringLiteral("M"));
            // Without a connection the permission isn't consulted and both flags stay true. The
            // registration form is named in the preset only if the user may include products.
            bool inclusao = true, alteracao = true;
            if (Ciclo.Conexao()) RetornaPermissaoTela(*Ciclo.Conexao(), QStringLiteral("fmrCadVacinaIAE"), inclusao, alteracao);
            p.vdFormName = inclusao ? QStringLiteral("fmrCadVacinaIAE") : QString();
            AplicaPresetPesquisa(seVacina, p);
            // The last argument is false in one case only: a vaccine outside an inclusion.
            // Medicines pass true in every operation.
            seVacina->Config.vdSQL = SQLProdutosFase(vacina ? QLatin1Char('V') : QLatin1Char('M'), cdFase, !vacina || incluindo);
        }
        // Must come before the category check below, which depends on the buttons this leaves
        // visible.
        AtualizaBotoesAnimal();
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{seRacao, seVacina, moQuantidade, lbQuantidade, rgUnidade, lbFim, edFim}) w->hide();
        lbInicio->setText(QStringLiteral("&Dias"));
    }
    ajustaAltura();
    // A kind that no longer offers the chosen category: the first one it offers.
    bool escolhida = false;
    // For example, in phase 2 with the sows chosen, a kind only for piglets hides the sows'
    // button; the choice is then no longer valid and the piglets' button is clicked. If no button
    // is left, nothing is chosen and ValidaCamposObrigatorios stops the save.
    for (auto [b, r] : categorias()) escolhida = escolhida || (!b->isHidden() && r->isChecked());
    if (!escolhida)
        for (auto [b, r] : categorias())
            if (!b->isHidden()) {
                b->click();
                break;
            }
}

void TfmrCadPlanilhaTrabalhoIAE::seTipoTarefaExit() {
    if (seTipoTarefa->text().trimmed().isEmpty()) {
        seRacao->Clear();
        seVacina->Clear();
    }
}

void TfmrCadPlanilhaTrabalhoIAE::seVacinavdAfterLookup() {
    const int k = TipoTarefa();
    if (k != TipoTarefa::Vacina && k != TipoTarefa::Medicamento) return;
    // The unit follows the product found: "ml" selects item 1 and anything else item 0, the dose.
    rgUnidade->SetItemIndex(seVacina->RetornaCampo(QStringLiteral("unidadeConsumo")).AsString().trimmed() == QLatin1String("ml") ? 1 : 0);
}

void TfmrCadPlanilhaTrabalhoIAE::seVacinavdOnAfterCreateForm(QObject* sender, QWidget* form) {
    const int k = TipoTarefa();
    if (k != TipoTarefa::Vacina && k != TipoTarefa::Medicamento) return;
    auto* v = qobject_cast<TfmrCadVacinaIAE*>(form);
    // The cast also filters out a null form or one of another class.
    if (!v) return;
    eventoOnAfterCreateForm(sender, form);
    // The product comes as the task's kind, used at least in the task's phase.
    v->rgTipo->SetItemIndex(k == TipoTarefa::Vacina ? 1 : 0);
    v->rgTipoClick();
    // The kind is locked so that the new product matches the task being edited.
    v->rgTipo->setEnabled(false);
    const QList<QPair<TvdBitBtn*, TvdCheckBox*>> fases{{v->btReproducao, v->ckReproducao}, {v->btMaternidade, v->ckMaternidade},
                                                       {v->btPreCreche, v->ckPreCreche},   {v->btCreche, v->ckCreche},
                                                       {v->btRecria, v->ckRecria},         {v->btTerminacao, v->ckTerminacao}};
    // Turns the phase into an index of the list above: phases 0 and 1 give 0 (reproduction) and
    // phase 6 gives 5 (finishing). The list must therefore stay in phase order.
    const int desta = qMax(cdFase, 1) - 1;
    for (int i = 0; i < fases.size(); ++i) {
        auto [b, c] = fases[i];
        c->SetChecked(i == desta);
        // The task's own phase is ticked and locked; the others start unticked and can still be
        // added.
        c->setEnabled(i != desta);
        b->setEnabled(c->isEnabled());
    }
}

TTarefa TfmrCadPlanilhaTrabalhoIAE::Dados() const {
    TTarefa t;
    t.cdEmpresa = vdAplicacao.GetEmpresa();
    t.cdTarefa = TipoTarefa();
    t.faseFormulario = cdFase;
    // The first-parity box counts only while it is visible, so a tick left from the pregnant sows
    // doesn't reach another category.
    t.categoria = CategoriaTarefa::Categoria(m_categoria, !cbApenas1Parto->isHidden() && cbApenas1Parto->Checked());
    if (!edInicio->text().trimmed().isEmpty()) t.inicio = int(edInicio->GetValorInteiro());
    // A hidden end day is left at the default of TTarefa, even if a number was typed before the
    // kind changed.
    if (!edFim->isHidden() && !edFim->text().trimmed().isEmpty()) t.fim = int(edFim->GetValorInteiro());
    if (!moQuantidade->isHidden()) t.quantidade = moQuantidade->GetValor();
    t.obs = edObs->text();
    if (t.cdTarefa == TipoTarefa::Racao) t.cdRacao = seRacao->RetornaCampo(QStringLiteral("cdRacao")).AsString();
    else t.cdVacina = seVacina->RetornaCampo(QStringLiteral("cdVacina")).AsString();
    if (!rgUnidade->isHidden()) t.unidade = rgUnidade->ItemIndex() == 1 ? QStringLiteral("ml") : QStringLiteral("dose");
    // Only piglets in phase 2 get this flag. It is "N" when the choice is on screen with lactation
    // time selected, and "S" otherwise, including when the group is hidden.
    if (cdFase == 2 && m_categoria == QLatin1String("C"))
        t.flIdadeMediaLeitao = !rgConfigTarefa->isHidden() && rgConfigTarefa->ItemIndex() == 0 ? QStringLiteral("N") : QStringLiteral("S");
    if (!rgConfigMarra->isHidden()) t.flDiasGranjaMarra = rgConfigMarra->ItemIndex() == 1 ? QStringLiteral("S") : QStringLiteral("N");
    return t;
}

void TfmrCadPlanilhaTrabalhoIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    auto campo = [&](const char* nome) { return d.FieldByName(QLatin1String(nome)); };
    // The kind comes first because its handler clears the products and decides which fields are
    // shown; a product loaded earlier would be lost.
    seTipoTarefa->PesquisaCodigo(campo("cdTarefaPlanilhaTrabalho").AsString().trimmed());
    const QString animal = campo("flAnimal").AsString().trimmed();
    // The stored code may carry the parity: "G1" selects the category "G" and ticks the box.
    // m_categoria keeps just the letter, and Dados joins the two again.
    SelecionaCategoria(animal.left(1));
    cbApenas1Parto->SetChecked(animal == QLatin1String("G1"));
    m_categoria = animal.left(1);
    // A null day leaves the field empty instead of showing 0.
    if (!campo("Inicio").IsNull()) edInicio->SetValor(double(campo("Inicio").AsInteger()));
    if (!campo("Fim").IsNull()) edFim->SetValor(double(campo("Fim").AsInteger()));
    if (TipoTarefa() == TipoTarefa::Racao) {
        if (!campo("cdRacao").IsNull()) seRacao->PesquisaCodigo(campo("cdRacao").AsString().trimmed());
    } else if (!campo("cdVacina").IsNull()) {
        seVacina->PesquisaCodigo(campo("cdVacina").AsString().trimmed());
    }
    if (!campo("Quantidade").IsNull()) moQuantidade->SetValor(campo("Quantidade").AsFloat());
    const QString unidade = campo("Unidade").AsString().trimmed();
    // Applied after the product, whose lookup handler proposes its own unit; the unit stored in
    // the task prevails.
    if (!unidade.isEmpty()) rgUnidade->SetItemIndex(unidade == QLatin1String("ml") ? 1 : 0);
    edObs->setText(campo("Obs").AsString().trimmed());
    if (!campo("flIdadeMediaLeitao").IsNull())
        rgConfigTarefa->SetItemIndex(campo("flIdadeMediaLeitao").AsString().trimmed() == QLatin1String("S") ? 1 : 0);
    if (!campo("flDiasGranjaMarra").IsNull())
        rgConfigMarra->SetItemIndex(campo("flDiasGranjaMarra").AsString().trimmed() == QLatin1String("S") ? 1 : 0);
    // Repeated at the end because the choice for gilts may have changed since SelecionaCategoria
    // set the title.
    AtualizaIntervalo();
}

void TfmrCadPlanilhaTrabalhoIAE::ValidaCamposObrigatorios() {
    bool escolhida = false;
    // A marked radio isn't enough: its button must also be visible, because a change of kind or
    // phase may have hidden it.
    for (auto [b, r] : categorias()) escolhida = escolhida || (!b->isHidden() && r->isChecked());
    if (!escolhida) {
        ::MensagemErro(msg_eTarefaSemTipoAnimal);
        FocaControle(gbAnimais);
        throw EAbortSilencioso();
    }
    TfmrFormConfirmarCancelarCadFase::ValidaCamposObrigatorios();
    const int k = TipoTarefa();
    if (TarefaUnicaJaRegistrada(*Ciclo.Conexao(), vdAplicacao.GetEmpresa(), k, Operacao(), PegaValorChave())) {
        ::MensagemErro(msg_eTarefaJaRegistrada, {seTipoTarefa->RetornaCampo(QStringLiteral("nmTarefa")).AsString().trimmed()});
        FocaControle(seTipoTarefa);
        throw EAbortSilencioso();
    }
    // Applies only when a range is shown. Equal days pass, so 10 to 10 is a one-day range, while
    // 10 to 9 is refused.
    if (!edFim->isHidden() && edFim->GetValorInteiro() < edInicio->GetValorInteiro()) {
        ::MensagemErro(msg_eValorDeveSerMaior, {SemAtalho(lbFim->text()), QString(), SemAtalho(lbInicio->text())});
        FocaControle(edInicio);
        throw EAbortSilencioso();
    }
}

void TfmrCadPlanilhaTrabalhoIAE::GravaDados() {
    // The inherited step runs before the task is written. An inclusion uses Codigo() as its key
    // and the other operations PegaValorChave(); the fields are read by Dados at this moment.
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    // The key drawn by the life cycle comes from the table's generator, so two users never collide.
    GravaTarefa(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), Dados());
}
