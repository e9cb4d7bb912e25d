/*
 * Turns a head count of phase 2 on a given day into one signed stock movement. Leaving the date
 * reads the stock for that day, leaving the count subtracts the stock from it, and the result
 * becomes the quantity written. Stock and difference are kept as plain integers beside the edits
 * that display them. When a saved adjustment is opened, its own quantity is first taken out of the
 * stock, so the same subtraction gives the saved difference back. Confirming first asks the
 * database layer whether the date is open to an adjustment, and a difference of zero is refused
 * with the required fields.
 */
#include "events/sows/TfmrCadAcertoMaternidade.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"

#include <QLabel>

namespace {
constexpr int kRotulo = 20, kCampo = 140, kLinha = 27;
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 12;

TvdStaticText* rotulo(QWidget* p, const char* nome, const QString& texto, QWidget* campo, int y, bool feminino = false) {
    return CriaRotulo(p, nome, texto, campo, kRotulo, y, 115, kCampo, feminino);
}

QLabel* aviso(QWidget* p, const char* nome, const QString& texto) {
    auto* l = new QLabel(Traduz(texto), p);
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(true);
    return l;
}
}  // namespace

TfmrCadAcertoMaternidade::TfmrCadAcertoMaternidade(QWidget* parent) : TfmrFormConfirmarCancelarCadFase(parent) {
    setObjectName(QStringLiteral("fmrCadAcertoMaternidade"));
    setWindowTitle(QStringLiteral("Acerto de estoque"));
    resize(470, 400);
    QWidget* p = vdPanel1;

    gbAtencao = new TGroupBox(QStringLiteral("ATENÇÃO"), p);
    gbAtencao->setObjectName(QStringLiteral("gbAtencao"));
    gbAtencao->setGeometry(kRotulo - 8, kTopo, 440, 126);
    lbAtencao1 = aviso(gbAtencao, "lbAtencao1",
                       QStringLiteral("É obrigatório que TODOS os eventos de partos, mortes de leitões e desmames estejam lançados antes da "
                                      "confirmação do ajuste. Lançamentos retroativos irão alterar a contagem do estoque. "));
    lbAtencao1->setGeometry(10, 20, 420, 48);
    lbAtencao2 = aviso(gbAtencao, "lbAtencao2",
                       QStringLiteral("NÃO use esta opção para corrigir erros de coleta ou digitação de informações. O mau uso do acerto "
                                      "de estoque irá ocultar reais índices da maternidade."));
    lbAtencao2->setGeometry(10, 70, 420, 48);
    for (QLabel* l : {lbAtencao1, lbAtencao2}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    // y is the running top of the rows and grows by kLinha as a row's label is made, so rows must
    // be created in screen order. QRect's bottom is top + height - 1: the date row lies at kTopo +
    // 137 and the stock row at kTopo + 164.
    int y = gbAtencao->geometry().bottom() + 12;
    dtAcerto = CriaControle<TvdDate>(p, "dtAcerto", 100);
    stAcerto = rotulo(p, "stAcerto", QStringLiteral("&Data do Acerto"), dtAcerto, y, true);
    stAcerto->SetvdRequiredField(true);
    dtAcerto->OnExit = [this](QObject*) { dtAcertoExit(); };

    moqtEstoqueData = CriaNumero(p, "moqtEstoqueData", 0, 70, 6);
    moqtEstoqueData->setReadOnly(true);
    moqtEstoqueData->setEnabled(false);
    stEstoqueData = rotulo(p, "stEstoqueData", QStringLiteral("Estoque na data"), moqtEstoqueData, y += kLinha);

    moqtContagem = CriaNumero(p, "moqtContagem", 0, 70, 6);
    stContagem = rotulo(p, "stContagem", QStringLiteral("&Contagem"), moqtContagem, y += kLinha, true);
    stContagem->SetvdRequiredField(true);
    moqtContagem->OnExit = [this](QObject*) { moqtContagemExit(); };

    moqtAcertoEstoque = CriaNumero(p, "moqtAcertoEstoque", 0, 70, 6);
    moqtAcertoEstoque->setReadOnly(true);
    moqtAcertoEstoque->setEnabled(false);
    // A count below the stock gives a negative difference, and without this setting the edit would
    // show it like a surplus.
    moqtAcertoEstoque->SetvdShowNegativeSymbol(true);
    stDiferenca = rotulo(p, "stDiferenca", QStringLiteral("Diferença"), moqtAcertoEstoque, y += kLinha, true);

    rgTipoAcerto = new TvdRadioGroup(p);
    rgTipoAcerto->setObjectName(QStringLiteral("rgTipoAcerto"));
    rgTipoAcerto->SetColumns(2);
    rgTipoAcerto->SetItems({Traduz(QStringLiteral("Saída")), Traduz(QStringLiteral("Entrada"))});
    // Nothing is chosen until there is a difference, and the group stays disabled because
    // CalculaDiferenca sets the direction from the sign.
    rgTipoAcerto->SetItemIndex(-1);
    rgTipoAcerto->setEnabled(false);
    // Here y still holds the top of the difference row, which puts the group beside it; the line
    // must stay ahead of the next increase of y.
    rgTipoAcerto->setGeometry(kCampo + 80, y - 22, 200, 40);

    edObservacao = CriaControle<TvdEdit>(p, "edObservacao", 290);
    edObservacao->setMaxLength(50);
    stObservacao = rotulo(p, "stObservacao", QStringLiteral("Motivo"), edObservacao, y += kLinha + 4);
    stObservacao->SetvdRequiredField(true);
    resize(width(), y + 100);
}

void TfmrCadAcertoMaternidade::SetaInfoTabela() {
    SetNomeTabela(QStringLiteral("emrMovAnimais"));
    SetCampoChave(QStringLiteral("cdMovAnimais"));
}

// When the date is left by clicking Cancelar, the button already has the focus as the exit handler
// runs, so a future date does not hold the user in the form.
bool TfmrCadAcertoMaternidade::saindoParaCancelar() const { return btCancelar && btCancelar->hasFocus(); }

void TfmrCadAcertoMaternidade::mostraEstoque(int estoque) {
    m_estoque = estoque;
    // the edit shows no sign; the number kept is the one the difference is taken from
    moqtEstoqueData->SetValor(estoque);
}

void TfmrCadAcertoMaternidade::CalculaDiferenca() {
    // A count of 95 against a stock of 100 gives -5 and item 0; a count of 103 gives 3 and item 1;
    // equal numbers clear the choice with -1.
    m_diferenca = int(moqtContagem->GetValorInteiro()) - m_estoque;
    rgTipoAcerto->SetItemIndex(m_diferenca > 0 ? 1 : m_diferenca < 0 ? 0 : -1);
    moqtAcertoEstoque->SetValor(m_diferenca);
}

void TfmrCadAcertoMaternidade::dtAcertoExit() {
    if (!saindoParaCancelar()) ValidaDataFutura(dtAcerto);
    if (Operacao() != QLatin1Char('I')) return;
    const QDate data = dtAcerto->GetData();
    int estoque = 0;
    // With no valid date or no connection the stock stays 0, and the whole count then appears as
    // the difference.
    if (data.isValid() && Ciclo.Conexao()) {
        estoque = mrSQLFirebird.RetornaTotalAnimaisFase(qyGeral(), QStringLiteral("2"), data);
        qyGeral().Close();
    }
    // The stock goes in first, because CalculaDiferenca subtracts the m_estoque that this call
    // sets.
    mostraEstoque(estoque);
    CalculaDiferenca();
}

void TfmrCadAcertoMaternidade::moqtContagemExit() { CalculaDiferenca(); }

void TfmrCadAcertoMaternidade::PreencheCampos() {
    TfmrFormConfirmarCancelarCadFase::PreencheCampos();
    // Kept for the later-adjustment check and for the write, which both need the key of the record
    // being altered or excluded.
    m_chave = Ciclo.ValorChaveAtual;
    TvdQuery& q = qyGeral();
    q.Close();
    q.SQL() = QStringList{QStringLiteral("SELECT dtMovimentacao, qtAnimais, observacao FROM emrMovAnimais WHERE cdMovAnimais = ") +
                          TmrCustomSQL::CodigoSQL(m_chave)};
    q.Open();
    if (q.IsEmpty()) {
        q.Close();
        return;
    }
    const TvdField data = q.FieldByName(QStringLiteral("dtMovimentacao"));
    const int quantidade = int(q.FieldByName(QStringLiteral("qtAnimais")).AsInteger());
    const TvdField obs = q.FieldByName(QStringLiteral("observacao"));
    if (!obs.IsNull()) edObservacao->setText(obs.AsString().trimmed());
    // The values are taken out before q is closed, because the same query object runs the stock
    // count below.
    const QDate dia = data.IsNull() ? QDate() : data.AsDate();
    q.Close();
    if (dia.isValid()) dtAcerto->SetData(dia);
    dtAcerto->setEnabled(false);
    // the stock at the date holds this adjustment: without it, the count is that stock
    const int estoque = mrSQLFirebird.RetornaTotalAnimaisFase(q, QStringLiteral("2"), dia);
    q.Close();
    // With a saved quantity of -5 and a stock of 95 on the day, the stock shown is 100, the count
    // 95 and the difference -5 again.
    mostraEstoque(estoque - quantidade);
    moqtContagem->SetValor(estoque);
    CalculaDiferenca();
}

bool TfmrCadAcertoMaternidade::ExisteAcertoPosterior() {
    if (!Ciclo.Conexao()) return false;
    // The answer is the text of the refusal, or an empty string when the adjustment may go ahead.
    const QString recusa = mrSQLFirebird.RecusaAcertoEstoque(qyGeral(), Operacao(), m_chave, dtAcerto->GetData());
    if (recusa.isEmpty()) return false;
    ::MensagemErro(recusa);
    return true;
}

void TfmrCadAcertoMaternidade::btConfirmarClick() {
    // Asked ahead of the base confirmation, so a refused date reaches none of its steps. The
    // message has been shown by then, and the exception just ends the click.
    if (ExisteAcertoPosterior()) throw EAbortSilencioso();
    TfmrFormConfirmarCancelarCadFase::btConfirmarClick();
}

void TfmrCadAcertoMaternidade::ValidaCamposObrigatorios() {
    TfmrFormConfirmarCancelarCadFase::ValidaCamposObrigatorios();
    // Worked out again so that the test below does not depend on the count's exit handler having
    // run.
    CalculaDiferenca();
    if (m_diferenca == 0) {
        ::MensagemErro(msg_AcertoEstoqueMaternidadeSemEstoque);
        moqtContagem->setFocus(Qt::OtherFocusReason);
        throw EAbortSilencioso();
    }
}

void TfmrCadAcertoMaternidade::GravaDados() {
    TfmrFormConfirmarCancelarCadFase::GravaDados();
    TAcertoMaternidade a;
    a.cdMovAnimais = Operacao() == QLatin1Char('I') ? Codigo() : m_chave;
    a.cdEmpresa = vdAplicacao.GetEmpresa();
    a.dtMovimentacao = dtAcerto->text().trimmed().isEmpty() ? QDate() : dtAcerto->GetData();
    a.dtRegistro = HojePrograma();
    // The sign is kept: a negative quantity takes animals out of the stock, a positive one brings
    // them in.
    a.quantidade = m_diferenca;
    a.observacao = edObservacao->text().trimmed();
    mrSQLFirebird.GravaAcertoMaternidade(qyGeral(), Operacao(), a);
}

void TfmrCadAcertoMaternidade::LimpaCampos() {
    TfmrFormConfirmarCancelarCadFase::LimpaCampos();
    m_estoque = m_diferenca = 0;
    rgTipoAcerto->SetItemIndex(-1);
    for (TvdMoney* m : {moqtEstoqueData, moqtContagem, moqtAcertoEstoque}) m->SetValor(0);
    dtAcerto->setFocus(Qt::OtherFocusReason);
}
