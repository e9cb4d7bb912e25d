// The carcass weight of an animal load shared among the movements (or note lines) it carried.
#include "data/herd/mrCustomSQL.h"

#include "core/sql/LiteralSQL.h"

QString TmrCustomSQL::RetornaRateioPesoCarcaca(const QString& alias) const {
    const QString& a = ExigeIdentificadorSQL(alias);
    return QStringLiteral("IIF(I.qtPesoTotal > 0,  I.PesoCarcacas * (") + a + QStringLiteral(".Peso/I.qtPesoTotal), 0)");
}
