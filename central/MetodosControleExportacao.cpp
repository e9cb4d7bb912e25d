/*
 * Decides whether an export is due and, when there is no connection, lets the user confirm it
 * through callbacks. VerificaExportacaoPendente tries the integration rule first and reaches the
 * monthly rule only if that one is not due. Both rules read the recorded exports through
 * mrSQLFirebird and take today's date from the input, not from the clock. The one write is the
 * export recorded when the reminder is declined for good.
 */
#include "central/MetodosControleExportacao.h"

#include "central/rkgMensagem.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "data/herd/mrCustomSQL.h"

namespace umrMetodosControleExportacao {

TPerguntas PerguntasPadrao() {
    TPerguntas p;
    p.confirmacao = [](const QString& texto, const QStringList& valores) { return MensagemConfirmacao(texto, valores); };
    p.lembrete = [](const QString& texto, const QStringList& valores) {
        TRespostaLembrete r;
        // The dialog reports its box through the pointer, so the answer and the box come back
        // together.
        r.resposta = urkgMensagem::MensagemLembreteExportacao(texto, valores, &r.naoAvisarNovamente);
        return r;
    };
    return p;
}

void MesAnterior(int& mes, int& ano) {
    // Day 1 exists in every month, so the date is valid for any month from 1 to 12. Both arguments
    // are overwritten with the result.
    const TMesReferencia m = MesReferenciaExportacao(QDate(ano, mes, 1));
    mes = m.mes;
    ano = m.ano;
}

bool ExportacaoIntegracaoVencida(TvdConnection& conexao, const TEntradaExportacaoPendente& entrada) {
    if (!entrada.sistemasIntegracao) return false;
    TvdQuery q(&conexao);
    const int intervalo = mrSQLFirebird.RetornaFrequenciaIntegracao(q, entrada.internet);
    // An interval of 0 or less switches the rule off, even if nothing was ever exported.
    if (intervalo <= 0) return false;
    const QDate ultima = mrSQLFirebird.RetornaUltimaExportacao(q);
    // never exported: due at once
    if (!ultima.isValid()) return true;
    // The day the interval ends already counts: with an interval of 7, an export on day 1 makes
    // the next one due on day 8.
    return ultima.addDays(intervalo) <= entrada.hoje;
}

bool ExportacaoMensalPendente(TvdConnection& conexao, const TEntradaExportacaoPendente& entrada) {
    const QString sps = entrada.flSPS.trimmed().toUpper();
    if (sps != QLatin1String("C") && sps != QLatin1String("D") && sps != QLatin1String("U")) return false;
    TvdQuery q(&conexao);
    // Month and year 0 ask for an export of any month; a database that has none is never reminded.
    if (!mrSQLFirebird.RetornaExportacoes(q, 0, 0)) return false;
    // The fifth working day itself already passes this test.
    if (entrada.hoje.day() < EnesimoDiaUtil(entrada.hoje.year(), entrada.hoje.month(), 5, false)) return false;
    int mes = entrada.hoje.month(), ano = entrada.hoje.year();
    MesAnterior(mes, ano);
    return !mrSQLFirebird.RetornaExportacoes(q, mes, ano);
}

bool VerificaExportacaoPendente(TvdConnection& conexao, const TEntradaExportacaoPendente& entrada, const TPerguntas& perguntas) {
    // A due integration export settles the result here: answering no returns false without going
    // on to the monthly question.
    if (ExportacaoIntegracaoVencida(conexao, entrada)) {
        if (entrada.internet) return true;
        const QString nomes = QStringLiteral("\r\n\r\n") + entrada.nomesSistemas + QStringLiteral("\r\n");
        return perguntas.confirmacao &&
               perguntas.confirmacao(Traduz(QStringLiteral("Você ainda não exportou os dados para a integração do seu Mirel com o "
                                                           "sistema: %p\r\rDeseja exportar agora? "),
                                            QStringLiteral("uvdConst_msg_aPrecisaExportarDados")),
                                     {nomes}) == 6;
    }
    if (!ExportacaoMensalPendente(conexao, entrada)) return false;
    if (entrada.internet) return true;
    int mes = entrada.hoje.month(), ano = entrada.hoje.year();
    MesAnterior(mes, ano);
    // Without a reminder callback nothing is asked, nothing is recorded and no export starts.
    if (!perguntas.lembrete) return false;
    const TRespostaLembrete r =
        perguntas.lembrete(Traduz(QStringLiteral("Você ainda não exportou seus dados referentes ao mês de \"%p\" para o campeonato "
                                                 "Premiale Vandorel.\r\rO que você deseja fazer? \r\r"),
                                  QStringLiteral("uvdConst_msg_aPrecisaExportarRanking")),
                           {RetornaNomeMes(mes)});
    // The box is looked at before the answer, so a ticked box leads to false whatever resposta
    // holds.
    if (r.naoAvisarNovamente) {
        // declined for good: the month counts as exported
        TEscopoTransacao transacao(conexao, QStringLiteral("Exportação fictícia"));
        InsereExportacao(conexao, entrada.cdEmpresa, {mes, ano}, entrada.hoje, {}, true);
        transacao.Commit();
        return false;
    }
    // Closing the dialog or choosing later records nothing, so the next check can ask again.
    return r.resposta == 6;
}

}  // namespace umrMetodosControleExportacao
