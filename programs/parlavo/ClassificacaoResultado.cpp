/*
 * Puts each row's test and its texts side by side and returns on the first match, so the order of
 * the tests decides which row wins when a text holds several markers. A success marker therefore
 * beats an error number found in the same text.
 */
#include "programs/parlavo/ClassificacaoResultado.h"

#include "programs/parlavo/TextosParlavo.h"

namespace {
bool contem(const QString& texto, const char* parte) { return texto.contains(QLatin1String(parte), Qt::CaseInsensitive); }

// Leaves `liberaMensageria` false; the socket errors row sets it afterwards.
TResultadoClassificado linha(int n, const QString& titulo, const QString& mensagem, bool verde, bool percentual) {
    TResultadoClassificado r;
    r.linha = n;
    r.titulo = titulo;
    r.mensagem = mensagem;
    r.verde = verde;
    r.mostraPercentual = percentual;
    return r;
}
}  // namespace

TResultadoClassificado ClassificaResultado(const QString& resultado, int operacao, bool telaFinal, bool erroMensageria) {
    if (contem(resultado, "FILE_TRANSFER_SUCCESS"))
        return linha(1, gTexto_ArquivoEnviadoSucesso, gMsg_ArquivoEnviadoSucesso, true, true);
    if (contem(resultado, "FILE_NOT_FOUND_OR_UNREACHABLE"))
        return linha(2, gTexto_ArquivoNaoEncontrado, gMsg_ArquivoNaoEncontrado, false, false);
    // With `operacao` 2 and `erroMensageria` false, a text holding "10060" skips this row and, if
    // no later marker matches, ends in row 9 or 10.
    if ((erroMensageria || operacao == 0) &&
        (contem(resultado, "10060") || contem(resultado, "10061") || contem(resultado, "10054"))) {
        TResultadoClassificado r =
            operacao == 0 ? linha(3, gTexto_ProcessoEncerrado, gMsg_ConexaoVandorelNaoDisponivel, true, true)
                          : linha(3, gTexto_ArquivoAguardandoConfirmacao, gMsg_ArquivoAguardandoConfirmacao, true, true);
        r.liberaMensageria = true;
        return r;
    }
    if (contem(resultado, "10065")) return linha(4, gTexto_PerdaConexao, gMsg_PerdaConexao, false, false);
    if (contem(resultado, "-100010")) return linha(5, gTexto_ErroEnvioArquivo, gMsg_ErroArquivoCorrompido, false, false);
    if (contem(resultado, "-100003")) return linha(6, gTexto_EnvioNaoFinalizado, gMsg_EnvioNaoFinalizado, false, false);
    if (contem(resultado, "-100002")) return linha(7, gTexto_EnvioCancelado, gMsg_EnvioCancelado, false, false);
    if (contem(resultado, "HASH_DOES_NOT_MATCH")) return linha(8, gTexto_EnvioNaoFinalizado, gMsg_ErroHash, false, false);
    // Texts that no row above claims, an empty one included, end here or in row 10. The raw text
    // is appended because the fixed message alone would not tell the cause.
    if (!telaFinal) return linha(9, gTexto_ErroComunicacao, gMsg_ErroComunicacao + QStringLiteral("\r\n") + resultado, false, false);
    return linha(10, QString(), QString(), true, true);
}
