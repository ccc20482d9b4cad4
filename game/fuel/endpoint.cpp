// The end-point marker's contact.
#include "game/fuel/endpoint.h"

#include "engine/physics/collider.h"

// Logs and shows the image again on each stay contact, not once per visit.
GS_NO_METHODS(ENDPOINT)

void ENDPOINT::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject().CompareTag("CAR")) return;
  engine::Log::Info("levelComplete");
  if (img) img->SetActive(true);
}
