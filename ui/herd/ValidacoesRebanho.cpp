/*
 * Turns the verdicts of the Avalia functions into what the user sees and into control flow. The
 * date and limit checks pass a refused result to recusa, which ends in an exception, so the
 * statements after a check run only for a value that was not refused. The limit checks then hand
 * the same result to AplicaMarcaAlerta for the label. The last three functions stand apart: they
 * query the database or ask the user, and answer by return value or by a message.
 */
#include "ui/herd/ValidacoesRebanho.h"

#include "core/db/vdQuery.h"
#include "core/herd/DatasRebanho.h"
#include "core/herd/IdentificacaoAnimal.h"
#include "core/text/Mensagem.h"
#include "core/text/MensagensMr.h"
#include "core/util/Excecoes.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdStaticText.h"

#include <QLineEdit>

namespace {
// Must not return: the limit checks go straight on to mark the label as if the value had been
// accepted. With `limpa`, a TvdDate is emptied through a null QDate and a QLineEdit through
// clear(); any other widget keeps its content and only gets the focus.
[[noreturn]] void recusa(const TResultadoValidacao& r, QWidget* controle, bool limpa) {
    MensagemErro(r.mensagem, r.valores);
    if (controle) {
        if (limpa) {
            if (auto* data = qobject_cast<TvdDate*>(controle)) data->SetData(QDate());
            else if (auto* edit = qobject_cast<QLineEdit*>(controle)) edit->clear();
        }
        controle->setFocus();
    }
    throw EAbortSilencioso();
}
}  // namespace

void AplicaMarcaAlerta(TvdStaticText* rotulo, const TResultadoValidacao& r) {
    if (!rotulo) return;
    // A result that asks for neither action leaves the label as it was, so an earlier mark stays.
    // Limpa switches the mark off but does not touch the hint text.
    if (r.marca == TAcaoMarca::Mostra) {
        rotulo->SetvdHintAlerta(r.dica);
        rotulo->SetvdMostraAlerta(true);
    } else if (r.marca == TAcaoMarca::Limpa) {
        rotulo->SetvdMostraAlerta(false);
    }
}

void ValidaDataEvento(QWidget* controleData, const QDate& data, const TEventoVizinho& anterior,
                      const TEventoVizinho& proximo, const QString& nomeOperacao) {
    const auto r = AvaliaDataEvento(data, anterior, proximo, nomeOperacao);
    if (r.recusado) recusa(r, controleData, true);
}

void ValidaLimitesCampo(const TLimitesValidacao& l, QWidget* controle, TvdStaticText* rotulo, int dias,
                        const QString& animal, const QString& eventoInicio, const QString& eventoFim,
                        const QDate& dataInicio) {
    const auto r = AvaliaLimitesCampo(l, dias, animal, eventoInicio, eventoFim, dataInicio);
    if (r.recusado) recusa(r, controle, true);
    AplicaMarcaAlerta(rotulo, r);
}

void ValidaLimitesEdicao(const TLimitesValidacao& l, QWidget* edit, TvdStaticText* rotulo, double valor,
                         const QString& operacao, const QString& unidade, int decimais) {
    // The evaluator is told whether there is a label at all, since without one a mark could not be
    // shown.
    const auto r = AvaliaLimitesEdicao(l, valor, operacao, unidade, decimais, rotulo != nullptr);
    // Unlike in ValidaLimitesCampo, the refused value stays in the control.
    if (r.recusado) recusa(r, edit, false);
    AplicaMarcaAlerta(rotulo, r);
}

void ValidaLimitesDesmame(TvdConnection& conexao, QWidget* controleData, TvdStaticText* rotulo, const QString& lote,
                          int idade, QChar movimento, int fase, const QDate& dataBase, bool semLimites,
                          const QString& nmTela, const TLimiteLido& idadeMedia) {
    TLimitesValidacao linha;
    // With `semLimites` the && stops before the query. The evaluator then gets a null row, and the
    // flag passed beside it tells "not wanted" from "not found".
    const bool achou = !semLimites && LeLimitesDesmame(conexao, fase, nmTela, idadeMedia, linha);
    const auto r = AvaliaLimitesDesmame(achou ? &linha : nullptr, semLimites, lote, idade, movimento, fase, dataBase);
    if (r.recusado) recusa(r, controleData, false);
    AplicaMarcaAlerta(rotulo, r);
}

bool ValidaIdentificacaoAnimal(TvdConnection& conexao, const TvdQuery* registro, QWidget* botaoCancelar,
                               const QLineEdit* edit, const QString& modo, const QString& campoChave,
                               const QString& tabela) {
    if (botaoCancelar && botaoCancelar->hasFocus()) return true;
    QString propria;
    // `propria` stays empty in insert mode, without a record, or when the record lacks the key
    // field.
    if (modo != QLatin1String("I") && registro) {
        const TvdField f = registro->FindField(campoChave);
        if (f.Existe()) propria = f.AsString();
    }
    return IdentificacaoLivre(conexao, tabela, campoChave, edit ? edit->text() : QString(), propria);
}

void MostraPreDescarte(TvdConnection& conexao, int cdMatriz) {
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT dtOcorrencia, obs FROM emrOcorrencia WHERE cdMatriz=") + QString::number(cdMatriz) +
                   QStringLiteral(" AND cdTipoOcorrencia=9");
    q.Open();
    if (q.IsEmpty()) {
        MensagemInformacao(QStringLiteral("Matriz Pré-Descartada"));
        return;
    }
    const TvdField data = q.FieldByName(QStringLiteral("dtOcorrencia"));
    MensagemInformacao(QStringLiteral("Matriz Pré-Descartada\r\n\r\nData: %p\r\nInformação: %p"),
                       {data.IsNull() ? QString() : FormataData(true, data.AsDate()),
                        q.FieldByName(QStringLiteral("obs")).AsString()});
}

bool ConfirmaAcertoEstoquePosterior(const QDate& acertoPosterior) {
    if (!acertoPosterior.isValid()) return true;
    // 6 is the yes answer, the number PerguntaMatrizSemLeitoes also returns for mrYes; any other
    // result means do not go on.
    return MensagemConfirmacao(msg_AcertoEstoqueMaternidadePosterior2, {FormataData(true, acertoPosterior)}) == 6;
}
