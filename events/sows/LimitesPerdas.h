#pragma once
// The interval rows from a covering to the reproductive loss that ends it (return to heat,
// abortion, false pregnancy), read by the loss forms and by the forms that check a loss after
// a covering (covering, sale, cull).
class TLimiteLido;

// The row of the loss type (TipoOcorrencia: 3 return to heat, 4 abortion, else false pregnancy);
// its screen is the loss form's.
const TLimiteLido& LimitePerdaReprodutiva(int tipo);
