/*
 * Sends the five message routines through `mostra`, which fills the placeholders and hands the
 * text to one of two installed functions. The automatic answer wins over the dialog when both are
 * set. Titles come from the translated variables, with Portuguese defaults while those are empty.
 */
#include "core/text/Mensagem.h"

#include "core/text/LogFile.h"
#include "core/text/MensagensVd.h"


static TRespostaMensagem& resposta() {
    // Held inside a function so it exists whenever another library installs its handler, even
    // during static initialisation; `apresentacao` does the same.
    static TRespostaMensagem r;
    return r;
}

// An empty function removes the answer and gives the dialog its turn again.
void DefineRespostaMensagens(TRespostaMensagem r) { resposta() = std::move(r); }
// This refers to the live holder, so copy it before installing another answer if the old one is to
// be restored.
const TRespostaMensagem& RespostaMensagens() { return resposta(); }

static TApresentaMensagem& apresentacao() {
    static TApresentaMensagem a;
    return a;
}

void DefineApresentacaoMensagens(TApresentaMensagem a) { apresentacao() = std::move(a); }

QString SubstituiParametros(const QString& texto, const QStringList& valores) {
    // Placeholders beyond the values stay as written; the search goes on after each
    // inserted value, so a value holding "%p" is never filled again (and never loops).
    QString r = texto;
    int de = 0;
    for (const QString& v : valores) {
        const int pos = r.indexOf(QLatin1String("%p"), de);
        // Values left over once the placeholders run out are ignored.
        if (pos < 0) break;
        r.replace(pos, 2, v);
        // With "%p de %p" and the values "%p" and "3", the search resumes at 2 and the result is
        // "%p de 3".
        de = pos + v.size();
    }
    return r;
}

static QString titulo(const QString& variavel, const char* padrao) {
    // The default keeps a title on messages shown before CarregaMensagens has run.
    return variavel.isEmpty() ? QString::fromUtf8(padrao) : variavel;
}

QString TituloMensagem(TvdMsgType tipo) {
    switch (tipo) {
    case TvdMsgType::vdmtAlert: return titulo(msg_TituloAtencao, "Atenção");
    case TvdMsgType::vdmtError: return titulo(msg_TituloOperacaoNaoPermitida, "Operação não permitida");
    case TvdMsgType::vdmtConfirm:
    case TvdMsgType::vdmtOKCancel: return titulo(msg_TituloConfirme, "Confirme");
    case TvdMsgType::vdmtInformativo: return titulo(msg_TituloInformacao, "Informação");
    }
    return {};
}

static int mostra(TvdMsgType tipo, const QString& textoTitulo, const QString& texto, const QStringList& valores,
                  int reducao) {
    const QString t = SubstituiParametros(texto, valores);
    // The answer gets only the kind and the filled text; title and height matter to the dialog
    // alone.
    if (resposta()) return resposta()(tipo, t);
    if (!apresentacao()) return -1;
    return apresentacao()(tipo, textoTitulo, t, reducao);
}

int MensagemAtencao(const QString& texto, const QStringList& valores) {
    return mostra(TvdMsgType::vdmtAlert, TituloMensagem(TvdMsgType::vdmtAlert), texto, valores, 0);
}

int MensagemErro(const QString& texto, const QStringList& valores) {
    // Logged before anything is shown, so the log keeps it even when showing fails.
    GravaLogSQL(texto);
    return mostra(TvdMsgType::vdmtError, TituloMensagem(TvdMsgType::vdmtError), texto,
                  valores, 0);
}

int MensagemConfirmacao(const QString& texto, const QStringList& valores) {
    return mostra(TvdMsgType::vdmtConfirm, TituloMensagem(TvdMsgType::vdmtConfirm), texto, valores, 0);
}

int MensagemOkCancelar(const QString& texto, const QStringList& valores) {
    return mostra(TvdMsgType::vdmtOKCancel, TituloMensagem(TvdMsgType::vdmtOKCancel), texto, valores, 0);
}

int MensagemInformacao(const QString& texto, const QStringList& valores) {
    // The information dialog is 20 pixels shorter than the others.
    return mostra(TvdMsgType::vdmtInformativo, TituloMensagem(TvdMsgType::vdmtInformativo), texto, valores, 20);
}
