/*
 * Translates the one-letter codes of events, batch movements, states and situations into display
 * text, and picks message templates by the same kind of code. The functions are plain lookups that
 * keep no state of their own; unknown codes give "Indefinida" for events and movements, and empty
 * text for states, situations and phases. Other code also compares against the names returned
 * here, as AvaliaLimitesCampo does to recognise a birth, so both sides of such a comparison must
 * come from RetornaNomeEvento.
 */
#include "core/herd/Fases.h"
#include "core/herd/NomesEventos.h"

#include "core/herd/GranjaRebanho.h"
#include "core/text/MensagensMr.h"
#include "core/text/Traduz.h"

QString RetornaNomeEvento(QChar codigo) {
    QString nome;
    switch (codigo.unicode()) {
    case '1': nome = QStringLiteral("Morte"); break;
    case '2': nome = QStringLiteral("Descarte"); break;
    case '3': nome = QStringLiteral("Repetição de Cio"); break;
    case '4': nome = QStringLiteral("Aborto"); break;
    // The farm's own term is joined on before the translation at the end, so Traduz receives the
    // whole phrase, not the fixed part alone.
    case '5': nome = QStringLiteral("Cio de ") + TermoMarra(); break;
    case '7': nome = QStringLiteral("Falsa Prenhez"); break;
    case '8': nome = QStringLiteral("Salta Cio"); break;
    case '9': nome = QStringLiteral("Pré-Descarte"); break;
    case 'A': nome = QStringLiteral("Morte de ") + TermoReprodutor(); break;
    case 'C': nome = QStringLiteral("Cobertura"); break;
    case 'D': nome = QStringLiteral("Desmame"); break;
    case 'E': nome = QStringLiteral("Entrada na Granja"); break;
    case 'L': nome = QStringLiteral("Mãe de Leite"); break;
    case 'M': nome = QStringLiteral("Reposição Interna"); break;
    case 'N': nome = QStringLiteral("Nascimento"); break;
    case 'O': nome = QStringLiteral("Morte de Leitão"); break;
    case 'P': nome = QStringLiteral("Parto"); break;
    case 'R': nome = QStringLiteral("Recebimento de Leitão"); break;
    case 'S': nome = QStringLiteral("Doação de Leitão"); break;
    case 'V': nome = QStringLiteral("Venda"); break;
    default: nome = QStringLiteral("Indefinida"); break;
    }
    return Traduz(nome);
}

QString RetornaNomeMovimentoLote(QChar codigo, const QString& fase) {
    QString nome;
    switch (codigo.unicode()) {
    case 'C': nome = QStringLiteral("Compra de Leitão"); break;
    case 'F':
        // Only the exact text "2" selects the declassification name; an empty phase or any other
        // gives the transfer name.
        nome = fase == QLatin1String("2") ? QStringLiteral("Desclassificação de Leitão")
                                          : QStringLiteral("Transferência entre Fases");
        break;
    case 'L': nome = QStringLiteral("Transferência entre Lotes"); break;
    case 'M':
    case 'R': nome = QStringLiteral("Reposição Interna"); break;
    case 'O': nome = QStringLiteral("Morte de Leitão"); break;
    case 'S': nome = QStringLiteral("Alteração de Localização"); break;
    case 'V':
        nome = fase == QLatin1String("6") ? QStringLiteral("Venda de ") + TermoTerminado()
                                          : QStringLiteral("Venda de Leitão");
        break;
    default: nome = QStringLiteral("Indefinida"); break;
    }
    return Traduz(nome);
}

QString RetornaEstadoReprodutivo(QChar estado, const QString& forma) {
    const bool f1 = forma == QLatin1String("1"), f2 = forma == QLatin1String("2");
    // An unknown form returns empty even for 'V', whose text is the same in both forms.
    if (!f1 && !f2) return {};
    switch (estado.unicode()) {
    case 'G': return f1 ? txt_Gestacao : txt_Gestante;
    case 'L': return f1 ? txt_Lactacao : txt_Lactante;
    case 'V': return txt_Vazia;
    default: return {};
    }
}

QString RetornaSituacaoAnimal(QChar situacao, const QString& tipo) {
    const bool femea = tipo == QLatin1String("M");
    switch (situacao.unicode()) {
    case 'A': return femea ? txt_Ativa : txt_Ativo;
    case 'D': return femea ? txt_Descartada : txt_Descartado;
    case 'M': return femea ? txt_Morta : txt_Morto;
    case 'V': return femea ? txt_Vendida : txt_Vendido;
    default: return {};
    }
}

QString RetornaNomeFaseCodigo(QChar codigo) {
    // The range test comes first, so digitValue is taken only from 1 to 6; '7' and '8', which lot
    // situation lists may contain, give empty text.
    if (codigo >= QLatin1Char('1') && codigo <= QLatin1Char('6')) return RetornaNomeFase(codigo.digitValue(), true);
    if (codigo == QLatin1Char('A')) return txt_LoteVazio.toLower();
    if (codigo == QLatin1Char('F')) return txt_LoteFechado.toLower();
    return {};
}

QString RetornaMensagemEvento(const QString& codigoAnterior) {
    if (codigoAnterior.isEmpty()) return {};
    // Only the first character counts, and the emptiness test above makes reading it valid. The
    // template comes back unfilled: AvaliaDataEvento supplies the operation, the previous event's
    // name and its date.
    switch (codigoAnterior.at(0).unicode()) {
    case '1': case '2': case '9': case 'E': case 'L': case 'M': case 'N': case 'V': return msg_eDataOperacaoGeral;
    case '3': case '7': case '8': case 'C': case 'O': case 'S': return msg_eDataOperacaoFem;
    case '4': case '5': case 'D': case 'P': case 'R': return msg_eDataOperacaoMasc;
    default: return {};
    }
}

QString RetornaMensagemLote(const QString& estado) {
    return estado == QLatin1String("L") ? msg_eOperacaoMatriz2 : msg_eOperacaoMatriz;
}
