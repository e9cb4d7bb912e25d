/*
 * Interprets cause codes of reproductive losses, two of them constants and the false pregnancy one
 * read from ContextoGranja at each call.
 */
#include "data/herd/EventosMatriz.h"

#include "core/app/GlobaisGranja.h"

bool CodigoInformado(const QString& codigo) {
    const QString c = codigo.trimmed();
    return !c.isEmpty() && c.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0;
}

int CausaFalsaPrenhez() { return ContextoGranja.cdCausaFalsaPrenhez; }

// Blank or non-numeric text answers 0, the same as a number that is none of the three causes.
int TipoPerdaDaCausa(const QString& cdCausa) {
    bool ok = false;
    const int causa = cdCausa.trimmed().toInt(&ok);
    if (!ok) return 0;
    if (causa == CausaRepeticaoCio) return TipoOcorrencia::RepeticaoCio;
    if (causa == CausaAborto) return TipoOcorrencia::Aborto;
    if (causa == CausaFalsaPrenhez()) return TipoOcorrencia::FalsaPrenhez;
    return 0;
}

QString ListaCausasPerdaReprodutiva() {
    return QStringLiteral("%1,%2,%3").arg(CausaRepeticaoCio).arg(CausaAborto).arg(CausaFalsaPrenhez());
}
