/*
 * Edits a cause together with the animal kinds and occurrences it applies to. PreparaTela fits the
 * form to the farm: it hides kinds the farm does not have, closes the gaps, and moves the lower
 * groups up. PreencheCampos loads a row into the boxes, and Dados turns the boxes back into a
 * TCausa, which both the validation and the save use. Visibility is part of the data here, because
 * several hidden controls are read as "no". The occurrences are read and deleted through calls of
 * their own, apart from the cause's row.
 */
#include "registrations/TfmrCadCausaIAE.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensVd.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/BotaoComMarca.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdImagens.h"
#include "ui/util/FormHelpers.h"

namespace {
constexpr int kLarguraBotao = 86;
constexpr int kTopo = 40;

// Loads one picture and passes empty names for the other two button states; a missing resource
// leaves the button unchanged.
void bitmap(TvdBitBtn* b, const char* nome) {
    if (!ImagemRecurso(QString::fromLatin1(nome)).isNull()) CarregaBitmapsBotao(b, QString::fromLatin1(nome), {}, {});
}
}  // namespace

TfmrCadCausaIAE::TfmrCadCausaIAE(QWidget* parent) : TfmrFormConfirmarCancelarCadGrid(parent) {
    setObjectName(QStringLiteral("fmrCadCausaIAE"));
    setWindowTitle(QStringLiteral("Causa"));
    resize(600, 550);
    QWidget* p = vdPanel1;

    ednmCausa = new TvdEdit(p);
    ednmCausa->setObjectName(QStringLiteral("ednmCausa"));
    ednmCausa->setMaxLength(40);
    stNome = new TvdStaticText(QStringLiteral("&Nome"), p);
    stNome->setObjectName(QStringLiteral("stNome"));
    stNome->SetvdRequiredField(true);
    stNome->vdGenero = geFeminino;
    stNome->SetFocusControl(ednmCausa);
    stNome->setGeometry(10, kTopo, 60, 21);
    ednmCausa->setGeometry(72, kTopo, 360, 21);

    gbAnimais = new TGroupBox(QStringLiteral(" Tipos de animais "), p);
    gbAnimais->setObjectName(QStringLiteral("gbAnimais"));
    gbAnimais->setGeometry(10, kTopo + 30, 580, 96);
    // Creates a button with its check box and stores the box in the member passed by reference.
    auto cria = [&](const char* nomeBotao, const char* caption, const char* nomeCaixa, TvdCheckBox*& caixa) {
        TvdBitBtn* b = CriaBotaoComMarca(gbAnimais, nomeBotao, caption, nomeCaixa, caixa, kLarguraBotao, 48);
        TvdCheckBox* c = caixa;
        // A click on the button toggles its box, unless the box is disabled. The handler runs long
        // after the constructor has ended, so it keeps its own copy of the pointer.
        b->OnClick = [c] {
            if (c->isEnabled()) c->SetChecked(!c->Checked());
        };
        return b;
    };
    btMarra = cria("btMarra", "Marrãs", "ckMarra", ckMarra);
    btMatriz = cria("btMatriz", "Matrizes", "ckMatriz", ckMatriz);
    btReprodutor = cria("btReprodutor", "Reprodutores", "ckReprodutor", ckReprodutor);
    btLeitaoMat = cria("btLeitaoMat", "Leitões da\nmaternidade", "ckLeitaoMat", ckLeitaoMat);
    btLeitaoCresc = cria("btLeitaoCresc", "Leitões em\ncrescimento", "ckLeitaoCresc", ckLeitaoCresc);
    btTerminado = cria("btTerminado", "Terminados", "ckTerminado", ckTerminado);
    ckMatriz->OnClick = [this] { ckMatrizClick(); };

    gbOcorrencias = new TGroupBox(QStringLiteral(" Ocorrências "), p);
    gbOcorrencias->setObjectName(QStringLiteral("gbOcorrencias"));
    gbOcorrencias->setGeometry(10, kTopo + 132, 580, 46);
    // The occurrence type travels with the box as the "Tag" property; PreencheCampos compares it
    // with the types stored for the cause.
    auto caixa = [&](const char* nome, const char* texto, int tag, int x) {
        auto* c = new TvdCheckBox(gbOcorrencias);
        c->setObjectName(QString::fromLatin1(nome));
        c->SetCaption(QString::fromUtf8(texto));
        c->setProperty("Tag", tag);
        c->setGeometry(x, 18, 180, 20);
        return c;
    };
    cbDescarte = caixa("cbDescarte", "&Descarte", OcorrenciaCausa::Descarte, 12);
    cbMorte = caixa("cbMorte", "&Morte", OcorrenciaCausa::Morte, 150);
    cbDesclassificacao = caixa("cbDesclassificacao", "Desc&lassificação de leitão", OcorrenciaCausa::Desclassificacao, 288);
    cbDescarte->OnClick = [this] { cbDescarteClick(); };

    rgProblemaReprodutivo = new TvdRadioGroup(p);
    rgProblemaReprodutivo->setObjectName(QStringLiteral("rgProblemaReprodutivo"));
    rgProblemaReprodutivo->SetCaption(QStringLiteral(" &Essa causa de descarte é um problema reprodutivo? "));
    rgProblemaReprodutivo->SetColumns(2);
    rgProblemaReprodutivo->SetItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    // Index 0 is "Sim" and 1 is "Não", so the question starts at no. Dados and PreencheCampos rely
    // on this order.
    rgProblemaReprodutivo->SetItemIndex(1);
    rgProblemaReprodutivo->setGeometry(10, kTopo + 184, 580, 44);
    rgProblemaReprodutivo->hide();

    cbDesativar = new TvdCheckBox(p);
    cbDesativar->setObjectName(QStringLiteral("cbDesativar"));
    cbDesativar->SetCaption(QStringLiteral("Desativar o uso dessa causa em todo o sistema"));
    cbDesativar->setGeometry(10, kTopo + 234, 400, 20);

    gridDados->AddColumn(QStringLiteral("cdCausa"), QStringLiteral("Código"), 45);
    gridDados->AddColumn(QStringLiteral("nmCausa"), QStringLiteral("Nome"), 200);
    gridDados->AddColumn(QStringLiteral("Animais"), QStringLiteral("Animais"), 170);
    gridDados->AddColumn(QStringLiteral("Ocorrencias"), QStringLiteral("Ocorrências"), 140);
    lbTitulo->setText(QStringLiteral("Causas já cadastradas"));
    setTabOrder(ednmCausa, gbAnimais);
}

void TfmrCadCausaIAE::FormCreate() {
    TfmrFormConfirmarCancelarCadGrid::FormCreate();
    // The full size is kept because PreparaTela may shrink the window and needs a fixed size to
    // start from.
    m_alturaCheia = height();
    m_larguraCheia = width();
}

// Pairs in their order on screen, left to right; arranjaAnimais lays them out in this order.
QList<QPair<TvdBitBtn*, TvdCheckBox*>> TfmrCadCausaIAE::animais() const {
    return {{btMarra, ckMarra},         {btMatriz, ckMatriz},           {btReprodutor, ckReprodutor},
            {btLeitaoMat, ckLeitaoMat}, {btLeitaoCresc, ckLeitaoCresc}, {btTerminado, ckTerminado}};
}

// Packs the visible buttons to the left, each 92 pixels (86 + 6) after the one before: x = 10,
// 102, 194. With the first three hidden, btLeitaoMat takes x = 10 and its box x = 46. A hidden
// button also hides its box. The test is isHidden rather than isVisible, because isVisible is
// false for every child while the form itself is not shown.
void TfmrCadCausaIAE::arranjaAnimais() {
    int x = 10;
    for (auto [b, c] : animais()) {
        c->setVisible(!b->isHidden());
        if (b->isHidden()) continue;
        b->move(x, 18);
        c->move(x + 36, 70);
        x += kLarguraBotao + 6;
    }
}

void TfmrCadCausaIAE::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrCausa"));
    SetCampoChave(QStringLiteral("cdCausa"));
    CampoNome = QStringLiteral("nmCausa");
    ControleNome = ednmCausa;
    // No control shows the key; GravaDados gets it from Codigo() or PegaValorChave().
    ControleChave = nullptr;
}

void TfmrCadCausaIAE::AbreDadosCadastrados() {
    mrSQLFirebird.RetornaCausasAnimais(qyDados, {}, false, QStringLiteral("C.flSituacao, C.cdCausa"));
}

// Adapts the form to the operation and to the farm. The steps depend on each other: buttons are
// shown or hidden before arranjaAnimais places them, and groups are hidden before the positions
// below them are worked out.
void TfmrCadCausaIAE::PreparaTela() {
    const TGlobaisGranja& g = ContextoGranja;
    // Back to the full size first; otherwise the reduction made further down for an integradora
    // would add up each time the form is prepared.
    if (m_alturaCheia) resize(m_larguraCheia, m_alturaCheia);
    TfmrFormConfirmarCancelarCadGrid::PreparaTela();
    const bool incluindo = Operacao() == QLatin1Char('I');
    cbDesativar->setVisible(!incluindo);
    btMarra->setText(g.Termo(1).plural.isEmpty() ? QStringLiteral("Marrãs") : g.Termo(1).plural);
    // 'E' is the delete operation, the one where references to the cause matter.
    if (Operacao() == QLatin1Char('E')) qyGeral().vdReferentialIntegrity = IntegridadeCausa();

    const TAnimaisCausa a = AnimaisCausa(g);
    for (TvdBitBtn* b : {btMarra, btMatriz, btReprodutor}) b->setVisible(a.reproducao);
    if (a.reproducao) {
        if (!g.Termo(3).plural.isEmpty()) btReprodutor->setText(Traduz(g.Termo(3).plural));
        bitmap(btMarra, "MARRAS");
        bitmap(btMatriz, "MATRIZES");
        bitmap(btReprodutor, "REPRODUTORES");
    }
    btLeitaoMat->setVisible(a.maternidade);
    if (a.maternidade) bitmap(btLeitaoMat, "LEITOES_MAT");
    btLeitaoCresc->setVisible(a.crescimento);
    if (a.crescimento) bitmap(btLeitaoCresc, "LEITOES_CRESC");
    btTerminado->setVisible(a.terminacao);
    if (a.terminacao) {
        if (!g.Termo(2).plural.isEmpty()) btTerminado->setText(Traduz(g.Termo(2).plural));
        bitmap(btTerminado, "LEITOES");
    }
    arranjaAnimais();

    if (!a.grupoAnimaisVisivel) gbAnimais->hide();
    if (!a.descarteVisivel) {
        cbDescarte->hide();
        // The death box takes the place of the hidden discard box, so the row does not start with
        // a gap.
        cbMorte->move(cbDescarte->pos());
    }
    // A new cause starts with one animal kind ticked: 'T' ticks ckTerminado, and any other
    // non-null preset ticks ckLeitaoCresc. Existing causes are left alone.
    if (incluindo && !a.presetAnimal.isNull() && !a.integradora) {
        (a.presetAnimal == QLatin1Char('T') ? ckTerminado : ckLeitaoCresc)->SetChecked(true);
    }
    if (a.integradora) {
        ckReprodutor->SetChecked(true);
        // Relative to the size restored at the top of this method, so the result is the same
        // however often it runs.
        resize(width() - 30, height() - gbAnimais->height() - rgProblemaReprodutivo->height() - 5);
        cbDesclassificacao->SetCaption(QStringLiteral("Bloqueio"));
    }
    // The groups below follow what is shown.
    int y = gbAnimais->isHidden() ? gbAnimais->y() : gbAnimais->y() + gbAnimais->height() + 6;
    // With gbAnimais shown (top 70, height 96) this group lands at 172, the question at 172 + 46 +
    // 6 = 224 and cbDesativar at 224 + 44 + 6 = 274, the same places the constructor gave them.
    // With gbAnimais hidden they start at 70 instead.
    gbOcorrencias->move(gbOcorrencias->x(), y);
    y += gbOcorrencias->height() + 6;
    rgProblemaReprodutivo->move(rgProblemaReprodutivo->x(), y);
    cbDesativar->move(cbDesativar->x(), y + rgProblemaReprodutivo->height() + 6);
    // Recomputed last, since the question depends on cbDescarte being hidden or not.
    ckMatrizClick();
}

// Reads the controls without changing them. The question, the discard box and cbDesativar count
// just while not hidden, so a new cause is never inactive. The animal boxes are read even when
// hidden, so flags loaded for kinds the farm does not show are carried through to the save.
TCausa TfmrCadCausaIAE::Dados() const {
    TCausa c;
    c.nmCausa = ednmCausa->text();
    c.marra = ckMarra->Checked();
    c.matriz = ckMatriz->Checked();
    c.reprodutor = ckReprodutor->Checked();
    c.leitaoLactante = ckLeitaoMat->Checked();
    c.leitao = ckLeitaoCresc->Checked();
    c.terminado = ckTerminado->Checked();
    c.problemaReprodutivo = !rgProblemaReprodutivo->isHidden() && rgProblemaReprodutivo->ItemIndex() == 0;
    c.descarte = !cbDescarte->isHidden() && cbDescarte->Checked();
    c.morte = cbMorte->Checked();
    c.desclassificacao = cbDesclassificacao->Checked();
    c.inativa = !cbDesativar->isHidden() && cbDesativar->Checked();
    return c;
}

// The question makes sense only for a sow discard, so it needs ckMatriz and cbDescarte ticked and
// the discard box on offer. Call it after any change to these boxes made from code. Hiding the
// question also makes Dados answer no, whatever option is selected.
void TfmrCadCausaIAE::ckMatrizClick() {
    rgProblemaReprodutivo->setVisible(ckMatriz->Checked() && cbDescarte->Checked() && !cbDescarte->isHidden());
}

void TfmrCadCausaIAE::cbDescarteClick() { ckMatrizClick(); }

void TfmrCadCausaIAE::PreencheCampos() {
    if (!dsDadosCad || dsDadosCad->IsEmpty()) return;
    const TvdQuery& d = *dsDadosCad;
    ednmCausa->setText(d.FieldByName(QStringLiteral("nmCausa")).AsString().trimmed());
    // Flags count as set just on "S" after trimming; blank, null or any other text leaves the box
    // clear.
    auto sn = [&](const char* campo) { return d.FieldByName(QLatin1String(campo)).AsString().trimmed() == QLatin1String("S"); };
    ckMarra->SetChecked(sn("flMarra"));
    ckMatriz->SetChecked(sn("flMatriz"));
    ckReprodutor->SetChecked(sn("flReprodutor"));
    ckLeitaoMat->SetChecked(sn("flLeitaoLactante"));
    ckLeitaoCresc->SetChecked(sn("flLeitao"));
    ckTerminado->SetChecked(sn("flTerminado"));
    rgProblemaReprodutivo->SetItemIndex(sn("flDescarteProblemaReprodutivo") ? 0 : 1);
    // The occurrences are not columns of this row; they are fetched by the cause's code and
    // matched against each box's tag.
    const QList<int> tipos = OcorrenciasCausa(*Ciclo.Conexao(), d.FieldByName(QStringLiteral("cdCausa")).AsString());
    for (TvdCheckBox* c : {cbDescarte, cbMorte, cbDesclassificacao}) c->SetChecked(tipos.contains(c->property("Tag").toInt()));
    cbDesativar->SetChecked(d.FieldByName(QStringLiteral("flSituacao")).AsString().trimmed() == QLatin1String("I"));
    ckMatrizClick();
}

void TfmrCadCausaIAE::LimpaCampos() {
    TfmrFormConfirmarCancelarCadGrid::LimpaCampos();
    // With the animal group hidden the user could not tick a kind again, so the ticks stay, and
    // the occurrence boxes with them.
    if (gbAnimais->isHidden()) return;
    QList<TvdCheckBox*> caixas{cbDescarte, ckMarra, ckMatriz, ckReprodutor, ckLeitaoCresc, ckTerminado};
    if (!gbOcorrencias->isHidden()) caixas << cbMorte << cbDesclassificacao;
    // The farrowing-unit piglets box keeps its state for the next cause.
    for (TvdCheckBox* c : caixas)
        if (c->isEnabled()) c->SetChecked(false);
    ckMatrizClick();
}

// Checks run in order: the base class's own, then the duplicate name, then the rules of
// ValidaCausa on the same Dados() that the save will use. Each refusal shows its message, moves
// the focus and throws, which stops the save; the exception is the silent kind because the user
// has already been told.
void TfmrCadCausaIAE::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadGrid::ValidaCamposObrigatorios();
    if (Ciclo.ExisteValorTexto(QStringLiteral("nmCausa"), ednmCausa->text().trimmed())) {
        ::MensagemErro(msg_eJaCadastrada, {Traduz(QStringLiteral("Causa"))});
        FocaControle(ednmCausa);
        throw EAbortSilencioso();
    }
    if (const TRecusaCausa r = ValidaCausa(Dados())) {
        ::MensagemErro(r.mensagem);
        // There is no single control to blame, so the focus goes to the group: occurrences, or the
        // animals for any other refusal.
        FocaControle(r.campo == TCampoCausa::Ocorrencias ? static_cast<QWidget*>(gbOcorrencias) : gbAnimais);
        throw EAbortSilencioso();
    }
}

void TfmrCadCausaIAE::GravaDados() {
    TfmrFormConfirmarCancelarCadGrid::GravaDados();
    // A new cause is written under Codigo(), an existing one under the key of the row that was
    // opened.
    GravaCausa(*Ciclo.Conexao(), Operacao(), Operacao() == QLatin1Char('I') ? Codigo() : PegaValorChave(), Dados());
}

void TfmrCadCausaIAE::ExcluiDados() {
    // The occurrences go first, while the cause they belong to still exists; the other order would
    // leave them pointing at a deleted row.
    ExcluiOcorrenciasCausa(*Ciclo.Conexao(), PegaValorChave());
    TfmrFormConfirmarCancelarCadGrid::ExcluiDados();
}
